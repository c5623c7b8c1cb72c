/*
 * Brings the device's to-do notifications in line with a list, one entry after another, each
 * addressed by its to-do id. For each entry sync chooses between scheduling and cancelling, while
 * the other two methods only remove.
 */
#include "core/notifications/todo_reminders.h"

#include "core/notifications/notification_service.h"
#include "core/utils/clock.h"

namespace vorna {

QCoro::Task<void> TodoReminders::sync(std::vector<TodoReminder> reminders)
{
    // Read once, so that every entry is judged against the same moment although the awaits in
    // between take time.
    const QDateTime now = Clock::current().now();
    for (const TodoReminder &reminder : reminders) {
        try {
            NotificationService notifications;
            // The missing date is tested before it is dereferenced; a due moment equal to now
            // counts as past.
            if (reminder.done || !reminder.dueAt || *reminder.dueAt <= now)
                co_await notifications.cancelTodo(reminder.todoId);
            else
                co_await notifications.scheduleTodo(*reminder.dueAt, reminder.body,
                                                    reminder.todoId);
        } catch (...) {
        }
    }
}

QCoro::Task<void> TodoReminders::cancel(QString todoId)
{
    try {
        NotificationService notifications;
        co_await notifications.cancelTodo(todoId);
    } catch (...) {
    }
}

QCoro::Task<void> TodoReminders::clearAll()
{
    try {
        NotificationService notifications;
        co_await notifications.cancelAllTodos();
    } catch (...) {
    }
}

}  // namespace vorna
