#pragma once

#include "core/notifications/local_notification_client.h"

#include <QStringList>

namespace vorna::test {

// A notification client that records requests, keeps scheduled ids pending, and may be
// told to fail cancelling a given id. Installs itself while it lives.
class RecordingNotificationClient final : public LocalNotificationClient
{
public:
    RecordingNotificationClient() { LocalNotificationClient::setCurrent(this); }
    ~RecordingNotificationClient() override { LocalNotificationClient::setCurrent(nullptr); }

    QCoro::Task<void> show(int id, QString title, QString body,
                           const NotificationDetails *details) override
    {
        calls << QStringLiteral("show %1 %2|%3|%4")
                     .arg(id)
                     .arg(title, body, details ? details->channelId : QStringLiteral("-"));
        co_return;
    }

    QCoro::Task<void> zonedSchedule(int id, QString title, QString body, QDateTime time,
                                    NotificationDetails details) override
    {
        calls << QStringLiteral("schedule %1 %2|%3|%4|%5|%6")
                     .arg(id)
                     .arg(title, body, details.channelId, details.sound,
                          time.toLocalTime().toString(Qt::ISODateWithMs));
        pending << id;
        co_return;
    }

    QCoro::Task<void> cancel(int id) override
    {
        calls << QStringLiteral("cancel %1").arg(id);
        if (id == failCancelOf)
            throw NotificationFailure("cancel failed");
        pending.removeAll(id);
        co_return;
    }

    QCoro::Task<QList<int>> pendingRequestIds() override
    {
        // A copy: GCC 12 moves from a member named in co_return.
        const QList<int> snapshot = pending;
        co_return snapshot;
    }

    QStringList calls;
    QList<int> pending;
    int failCancelOf = -1;
};

}  // namespace vorna::test
