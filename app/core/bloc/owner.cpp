#include "owner.h"

#include <QtGlobal>

namespace vorna {

namespace {

QCoro::Task<void> runToEnd(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (const OwnerGone &) {
    } catch (const std::exception &error) {
        qWarning("vorna: a background task failed: %s", error.what());
    } catch (...) {
        qWarning("vorna: a background task failed");
    }
}

}  // namespace

void launch(QCoro::Task<void> task)
{
    // The driver's frame owns the task; dropping the driver's handle lets the frame end
    // by itself when the task does.
    runToEnd(std::move(task));
}

}  // namespace vorna
