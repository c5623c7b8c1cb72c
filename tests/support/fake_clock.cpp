/*
 * Keeps time as milliseconds elapsed since a start date, moved only by advance(), with pending
 * timers in a multimap sorted by due time. Timers due at the same moment fire in the order they
 * were started.
 */
#include "fake_clock.h"

#include <QCoreApplication>

namespace vorna::test {

FakeClock::FakeClock(QDateTime start)
    : m_start(std::move(start))
{
    Clock::setCurrent(this);
}

FakeClock::~FakeClock()
{
    Clock::setCurrent(nullptr);
}

QDateTime FakeClock::now() const
{
    return m_start.addMSecs(m_elapsedMs);
}

Clock::TimerId FakeClock::startTimer(std::chrono::milliseconds delay,
                                     std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    // A negative delay counts as zero, so no timer falls due in the past.
    const qint64 due = m_elapsedMs + std::max<qint64>(0, delay.count());
    m_timers.emplace(due, Timer{due, id, std::move(callback)});
    return id;
}

void FakeClock::cancelTimer(TimerId id)
{
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second.id == id) {
            m_timers.erase(it);
            return;
        }
    }
}

void FakeClock::advance(std::chrono::milliseconds step)
{
    const qint64 target = m_elapsedMs + step.count();
    // Timers started by callbacks fire too when they fall inside the step.
    while (!m_timers.empty() && m_timers.begin()->first <= target) {
        // The timer leaves the map before its callback runs, so the callback may start or cancel
        // timers. From 0 with timers due at 10 and 30, a step of 20 fires the first at 10 and ends
        // at 20.
        auto node = m_timers.extract(m_timers.begin());
        m_elapsedMs = node.key();
        node.mapped().callback();
        QCoreApplication::processEvents();
    }
    m_elapsedMs = target;
    QCoreApplication::processEvents();
}

bool FakeClock::fireNextTimer()
{
    if (m_timers.empty())
        return false;
    advance(std::chrono::milliseconds(m_timers.begin()->first - m_elapsedMs));
    return true;
}

}  // namespace vorna::test
