/*
 * Gives the process one replaceable clock and builds a coroutine sleep on its timers.
 * Clock::current answers the installed clock, or a system clock made on first use. Clock::sleep
 * starts a timer on the clock it is called on, and that timer's callback resumes the waiting
 * coroutine.
 */
#include "clock.h"

#include "system_clock.h"

#include <QTimer>

#include <coroutine>

namespace vorna {

namespace {

Clock *s_current = nullptr;

}  // namespace

// Outside the anonymous namespace: it becomes a member of the coroutine frame.
struct SleepAwaiter
{
    Clock &clock;
    std::chrono::milliseconds delay;

    // A negative delay finishes without suspending; zero still goes through a timer, so the rest
    // runs from its callback.
    bool await_ready() const noexcept { return delay.count() < 0; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        clock.startTimer(delay, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

Clock &Clock::current()
{
    static SystemClock system;
    return s_current ? *s_current : system;
}

void Clock::setCurrent(Clock *clock)
{
    s_current = clock;
}

QCoro::Task<void> Clock::sleep(std::chrono::milliseconds delay)
{
    co_await SleepAwaiter{*this, delay};
}

SystemClock::SystemClock()
{
    m_elapsed.start();
}

SystemClock::~SystemClock() = default;

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

qint64 SystemClock::monotonicMs() const
{
    return m_elapsed.elapsed();
}

Clock::TimerId SystemClock::startTimer(std::chrono::milliseconds delay,
                                       std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    auto *timer = new QTimer(&m_context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &m_context,
                     [this, id, timer, callback = std::move(callback)] {
                         // The id goes first, so a callback that cancels its own timer finds
                         // nothing. deleteLater keeps the timer, and this lambda with it, alive
                         // until the callback has returned.
                         m_timers.remove(id);
                         timer->deleteLater();
                         callback();
                     });
    m_timers.insert(id, timer);
    timer->start(delay);
    return id;
}

void SystemClock::cancelTimer(TimerId id)
{
    if (QTimer *timer = m_timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}

}  // namespace vorna
