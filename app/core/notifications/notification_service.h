#pragma once

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QString>

namespace vorna {

class LocalNotificationClient;

// Shows, schedules and cancels the app's local notifications over the process-wide
// client. Failures of the client reach the caller.
class NotificationService final
{
public:
    static constexpr int kImmediateId = 0;
    static constexpr int kReminderId = 999;
    // Every id above this one belongs to a to-do.
    static constexpr int kLastNonTodoId = 0x1FFFFFFF;

    static inline const QString kReminderChannelId = QStringLiteral("vorna_reminder_v2");
    static inline const QString kReminderChannelName = QStringLiteral("Gas cylinder reminder");
    static inline const QString kTodoChannelId = QStringLiteral("vorna_todo");
    static inline const QString kTodoChannelName = QStringLiteral("Todos & Reminders");
    static inline const QString kTodoTitle = QStringLiteral("Vorna");
    static inline const QString kSound = QStringLiteral("vorna_alert");

    NotificationService();

    QCoro::Task<void> initNotification();
    QCoro::Task<void> showNotification(QString title, QString body);
    QCoro::Task<void> scheduleReminder(QString body, QDateTime time, QString title);
    QCoro::Task<void> cancelReminder();
    QCoro::Task<void> scheduleTodo(QDateTime due, QString body, QString todoId);
    QCoro::Task<void> cancelTodo(QString todoId);
    // Cancels, one at a time, every pending notification whose id is a to-do's.
    QCoro::Task<void> cancelAllTodos();

    static int todoNotificationId(const QString &todoId);

private:
    LocalNotificationClient &m_client;
};

}  // namespace vorna
