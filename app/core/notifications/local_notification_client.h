#pragma once

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

namespace vorna {

// A failure reported by the local-notification client.
class NotificationFailure final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a notification is shown with.
struct NotificationDetails
{
    QString channelId;
    QString channelName;
    QString sound;
};

// The device's local-notification service. This build has no back end: initialisation
// does nothing and every other request fails with NotificationFailure.
class LocalNotificationClient
{
public:
    virtual ~LocalNotificationClient() = default;

    // The process-wide client.
    static LocalNotificationClient &current();
    // Installs a client for the process; null restores the built-in one.
    static void setCurrent(LocalNotificationClient *client);

    virtual QCoro::Task<void> initialize();
    // details is null for a notification without channel options.
    virtual QCoro::Task<void> show(int id, QString title, QString body,
                                   const NotificationDetails *details);
    virtual QCoro::Task<void> zonedSchedule(int id, QString title, QString body, QDateTime time,
                                            NotificationDetails details);
    virtual QCoro::Task<void> cancel(int id);
    virtual QCoro::Task<QList<int>> pendingRequestIds();
};

}  // namespace vorna
