#pragma once

#include <QCoro/QCoroTask>

#include <chrono>

namespace vorna {

// Waits for task, but at most limit on the app's clock: true when it ended in time. The
// task runs on after the limit (launched, so it keeps what it needs) and its failures are
// ignored either way.
QCoro::Task<bool> waitAtMost(QCoro::Task<void> task, std::chrono::milliseconds limit);

}  // namespace vorna
