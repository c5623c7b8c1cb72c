/*
 * The application's working Clock: it reads the date and a steady elapsed time, and keeps its
 * pending timers by id until they fire or are cancelled.
 */
#pragma once

#include "clock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

class QTimer;

namespace vorna {

// The real clock: QDateTime, a steady timer and QTimer.
class SystemClock final : public Clock
{
public:
    SystemClock();
    ~SystemClock() override;

    QDateTime now() const override;
    qint64 monotonicMs() const override;
    TimerId startTimer(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancelTimer(TimerId id) override;

private:
    QElapsedTimer m_elapsed;
    QObject m_context;
    QHash<TimerId, QTimer *> m_timers;
    // Starts at 1, which leaves 0 free to mean no timer, as PinEntryScreen's ticker id uses it.
    TimerId m_nextId = 1;
};

}  // namespace vorna
