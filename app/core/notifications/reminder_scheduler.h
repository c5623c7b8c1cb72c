#pragma once

#include "core/notifications/notification_service.h"
#include "core/utils/get_set_storage.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QString>

namespace vorna {

// Keeps the single refill reminder in step with the stored reminder settings.
class ReminderScheduler final
{
public:
    ReminderScheduler();
    explicit ReminderScheduler(GetSetStorage storage);

    // Cancels the reminder, then schedules it again unless the user is a dealer or has
    // turned it off.
    QCoro::Task<void> schedule(QString body, QString title);
    QCoro::Task<void> scheduleFromStored();

    // The next hour:minute strictly after now, plus intervalDays whole days.
    QDateTime nextOccurrence(int hour, int intervalDays, int minute) const;

private:
    GetSetStorage m_storage;
    NotificationService m_notifications;
};

}  // namespace vorna
