#include "owner.h"

#include <QtGlobal>

namespace vorna {

namespace {

std::size_t s_running = 0;

// Counts the task as running from its start to its end, however it ends.
struct RunningMark
{
    RunningMark() { ++s_running; }
    ~RunningMark() { --s_running; }
    RunningMark(const RunningMark &) = delete;
    RunningMark &operator=(const RunningMark &) = delete;
};

QCoro::Task<void> runToEnd(QCoro::Task<void> task)
{
    const RunningMark running;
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

std::size_t launchedRunning()
{
    return s_running;
}

}  // namespace vorna
