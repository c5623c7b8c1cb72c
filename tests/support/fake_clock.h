#pragma once

#include "core/utils/clock.h"

#include <QTimeZone>

#include <map>

namespace vorna::test {

// A clock that stands still until the test advances it; timers fire in deadline order
// during advance(). Installs itself as the current clock while it lives.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    ~FakeClock() override;

    QDateTime now() const override;
    qint64 monotonicMs() const override { return m_elapsedMs; }
    TimerId startTimer(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancelTimer(TimerId id) override;

    void advance(std::chrono::milliseconds step);
    // Moves on to the earliest timer and fires it; false when none is pending.
    bool fireNextTimer();
    std::size_t pendingTimers() const { return m_timers.size(); }
    // Whether a timer falls due exactly delay from now: a wait the code under test armed.
    bool hasTimerDueIn(std::chrono::milliseconds delay) const
    {
        return m_timers.count(m_elapsedMs + delay.count()) > 0;
    }

private:
    struct Timer
    {
        qint64 dueMs;
        TimerId id;
        std::function<void()> callback;
    };

    QDateTime m_start;
    qint64 m_elapsedMs = 0;
    TimerId m_nextId = 1;
    std::multimap<qint64, Timer> m_timers;
};

}  // namespace vorna::test
