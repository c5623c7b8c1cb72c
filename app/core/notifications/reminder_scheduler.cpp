/*
 * Turns the stored reminder settings into one scheduled notification: the old one is cancelled
 * first, then the user type and the enabled flag decide whether a new time is computed and handed
 * to the notification service.
 */
#include "core/notifications/reminder_scheduler.h"

#include "core/utils/clock.h"

namespace vorna {

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

}  // namespace

ReminderScheduler::ReminderScheduler() = default;

ReminderScheduler::ReminderScheduler(GetSetStorage storage)
    : m_storage(storage)
{}

QCoro::Task<void> ReminderScheduler::schedule(QString body, QString title)
{
    // Comes before the checks, so that a business user or a disabled reminder is left without the
    // earlier one.
    co_await m_notifications.cancelReminder();
    if (m_storage.getUserType() == QStringLiteral("business"))
        co_return;
    if (!m_storage.getReminderEnabled())
        co_return;
    const QDateTime time =
        nextOccurrence(m_storage.getReminderHour(), m_storage.getReminderIntervalDays(),
                       m_storage.getReminderMinute());
    co_await m_notifications.scheduleReminder(body, time, title);
}

QCoro::Task<void> ReminderScheduler::scheduleFromStored()
{
    const QString body = m_storage.getReminderNotificationBody();
    const QString title = m_storage.getReminderNotificationTitle();
    co_await schedule(body, title);
}

QDateTime ReminderScheduler::nextOccurrence(int hour, int intervalDays, int minute) const
{
    const QDateTime now = Clock::current().now().toLocalTime();
    QDateTime candidate(now.date(), QTime(hour, minute), Qt::LocalTime);
    // A time equal to now counts as past. With 08:30 and an interval of 2, a call at 09:00 on the
    // 1st moves to the 2nd here and to the 4th below.
    if (candidate <= now)
        candidate = candidate.addMSecs(kDayMs);
    return candidate.addMSecs(intervalDays * kDayMs);
}

}  // namespace vorna
