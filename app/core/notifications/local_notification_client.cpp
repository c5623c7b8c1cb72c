#include "core/notifications/local_notification_client.h"

namespace vorna {

namespace {

LocalNotificationClient *g_installed = nullptr;

}  // namespace

LocalNotificationClient &LocalNotificationClient::current()
{
    static LocalNotificationClient builtIn;
    return g_installed ? *g_installed : builtIn;
}

void LocalNotificationClient::setCurrent(LocalNotificationClient *client)
{
    g_installed = client;
}

QCoro::Task<void> LocalNotificationClient::initialize()
{
    co_return;
}

QCoro::Task<void> LocalNotificationClient::show(int, QString, QString, const NotificationDetails *)
{
    throw NotificationFailure("show() has not been implemented");
    co_return;
}

QCoro::Task<void> LocalNotificationClient::zonedSchedule(int, QString, QString, QDateTime,
                                                         NotificationDetails)
{
    throw NotificationFailure("zonedSchedule() has not been implemented");
    co_return;
}

QCoro::Task<void> LocalNotificationClient::cancel(int)
{
    throw NotificationFailure("cancel() has not been implemented");
    co_return;
}

QCoro::Task<QList<int>> LocalNotificationClient::pendingRequestIds()
{
    throw NotificationFailure("pendingNotificationRequests() has not been implemented");
    co_return QList<int>{};
}

}  // namespace vorna
