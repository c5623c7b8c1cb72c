/*
 * Awaits three clean-ups in turn, the to-do reminders last; an exception from an earlier one ends
 * the sequence there.
 */
#include "core/notifications/push_logout.h"

#include "core/notifications/home_widget_sync.h"
#include "core/notifications/todo_reminders.h"
#include "core/notifications/watch_bridge.h"

namespace vorna {

QCoro::Task<void> pushLogout()
{
    co_await WatchBridge::clearSession();
    co_await HomeWidgetSync::clear();
    co_await TodoReminders::clearAll();
}

}  // namespace vorna
