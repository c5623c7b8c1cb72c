#include "core/notifications/todo_reminders.h"

#include "core/notifications/notification_service.h"

namespace vorna {

QCoro::Task<void> TodoReminders::clearAll()
{
    try {
        NotificationService notifications;
        co_await notifications.cancelAllTodos();
    } catch (...) {
    }
}

}  // namespace vorna
