/*
 * Forwards the app's local notifications to one shared client and decides their ids. Immediate
 * messages and the reminder have fixed ids, while a to-do's id is computed from its own text id,
 * so cancelling needs no stored table.
 */
#include "core/notifications/notification_service.h"

#include "core/notifications/local_notification_client.h"

#include <QTimeZone>

namespace vorna {

namespace {

constexpr quint32 kTodoIdMask = 0xFFFFFFF;
constexpr quint32 kTodoIdBase = 0x20000000;

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Keeps the instant and changes only the zone it is expressed in.
QDateTime inLocalZone(const QDateTime &time)
{
    return time.toTimeZone(QTimeZone::systemTimeZone());
}

}  // namespace

NotificationService::NotificationService()
    : m_client(LocalNotificationClient::current())
{}

QCoro::Task<void> NotificationService::initNotification()
{
    co_await m_client.initialize();
}

QCoro::Task<void> NotificationService::showNotification(QString title, QString body)
{
    co_await m_client.show(kImmediateId, title, body, nullptr);
}

QCoro::Task<void> NotificationService::scheduleReminder(QString body, QDateTime time, QString title)
{
    const NotificationDetails details{kReminderChannelId, kReminderChannelName, kSound};
    const QDateTime zoned = inLocalZone(time);
    co_await m_client.zonedSchedule(kReminderId, title, body, zoned, details);
}

QCoro::Task<void> NotificationService::cancelReminder()
{
    co_await m_client.cancel(kReminderId);
}

QCoro::Task<void> NotificationService::scheduleTodo(QDateTime due, QString body, QString todoId)
{
    const NotificationDetails details{kTodoChannelId, kTodoChannelName, kSound};
    const QDateTime zoned = inLocalZone(due);
    const int id = todoNotificationId(todoId);
    co_await m_client.zonedSchedule(id, kTodoTitle, body, zoned, details);
}

QCoro::Task<void> NotificationService::cancelTodo(QString todoId)
{
    co_await m_client.cancel(todoNotificationId(todoId));
}

QCoro::Task<void> NotificationService::cancelAllTodos()
{
    const QList<int> pending = co_await m_client.pendingRequestIds();
    for (const int id : pending) {
        // Leaves ids 0 and 999 alone, as computed to-do ids start at 0x20000000.
        if (id > kLastNonTodoId)
            co_await m_client.cancel(id);
    }
}

// Uses the last seven characters: as a hex number if all are hex digits, else as a hash. "00000ff"
// gives 0x200000FF and "zz" gives 122 × 31 + 122 = 3904, so 0x20000F40.
int NotificationService::todoNotificationId(const QString &todoId)
{
    const QString tail = todoId.right(7);
    const bool hex = !tail.isEmpty() && std::all_of(tail.begin(), tail.end(), isHexDigit);
    quint32 value = 0;
    if (hex) {
        value = tail.toUInt(nullptr, 16);
    } else {
        for (const QChar unit : tail)
            value = (value * 31 + unit.unicode()) & kTodoIdMask;
    }
    return static_cast<int>((value & kTodoIdMask) | kTodoIdBase);
}

}  // namespace vorna
