#pragma once

#include <QCoro/QCoroTask>

#include <QDateTime>

#include <chrono>
#include <functional>

namespace vorna {

// The one source of time for holders, services and widgets: the wall clock, a
// monotonic clock and single-shot timers. Tests install a clock they advance by hand.
class Clock
{
public:
    using TimerId = quint64;

    virtual ~Clock() = default;

    static Clock &current();
    // Installs a clock for the process; null restores the system clock.
    static void setCurrent(Clock *clock);

    virtual QDateTime now() const = 0;
    virtual qint64 monotonicMs() const = 0;
    // Calls callback once after delay on the event loop.
    virtual TimerId startTimer(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    virtual void cancelTimer(TimerId id) = 0;

    // Completes after delay.
    QCoro::Task<void> sleep(std::chrono::milliseconds delay);
};

}  // namespace vorna
