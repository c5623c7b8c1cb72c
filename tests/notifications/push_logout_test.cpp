#include "core/notifications/home_widget_sync.h"
#include "core/notifications/push_logout.h"
#include "core/notifications/todo_reminders.h"
#include "core/notifications/watch_bridge.h"
#include "recording_notification_client.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorna {
namespace {

using test::runTask;

struct StepCase
{
    const char *name;
    std::function<QCoro::Task<void>()> run;
};

// On this build every device-side clearing completes, though the notification client
// fails every request.
TEST(PushLogout, EveryClearingCompletesWithTheInertClient)
{
    const StepCase cases[] = {
        {"watch", [] { return WatchBridge::clearSession(); }},
        {"home widget", [] { return HomeWidgetSync::clear(); }},
        {"to-dos", [] { return TodoReminders::clearAll(); }},
        {"push logout", [] { return pushLogout(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(runTask(c.run()));
        EXPECT_NO_THROW(runTask(c.run()));  // a second sign-out in a row
    }
}

TEST(PushLogout, ClearAllIgnoresAFailedCancel)
{
    test::RecordingNotificationClient client;
    client.pending = {999, 0x20000001, 0x20000002};
    client.failCancelOf = 0x20000001;
    EXPECT_NO_THROW(runTask(TodoReminders::clearAll()));
    EXPECT_EQ(client.calls, QStringList{QStringLiteral("cancel %1").arg(0x20000001)});
}

TEST(PushLogout, CancelsEveryToDoNotificationAndKeepsTheReminder)
{
    test::RecordingNotificationClient client;
    client.pending = {0, 999, 0x20000001, 0x2FFFFFFF};
    runTask(pushLogout());
    EXPECT_EQ(client.pending, (QList<int>{0, 999}));
    runTask(pushLogout());
    EXPECT_EQ(client.pending, (QList<int>{0, 999}));
}

}  // namespace
}  // namespace vorna
