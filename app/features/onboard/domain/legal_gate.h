#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace vorna {

// The legal gate as the entry pages run it: true when it has taken over (opened the
// acceptance page or a blocking dialog), so that the caller stops; false lets the user on.
using LegalGate = std::function<QCoro::Task<bool>(QWidget *context)>;

}  // namespace vorna
