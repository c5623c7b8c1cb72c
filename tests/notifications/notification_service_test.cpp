#include "core/notifications/local_notification_client.h"
#include "core/notifications/notification_service.h"
#include "recording_notification_client.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorna {
namespace {

using test::runTask;

struct IdCase
{
    const char *todoId;
    int expected;
};

TEST(TodoNotificationId, HexTailIsReadAndOtherTailsAreFolded)
{
    const IdCase cases[] = {
        {"64f0c2a9e1b3", 0x22A9E1B3},  // last seven characters read as hexadecimal
        {"order-a1b2c3d", 0x2A1B2C3D}, {"A1B2C3D", 0x2A1B2C3D},  // upper-case digits
        {"fffffff", 0x2FFFFFFF},                                 // the top of the range
        {"0000000", 0x20000000},       {"abc", 0x20000ABC},      // shorter than seven: the whole id
        {"todo-1", 0x2C3D746A},                                  // folded
        {"abcdefg", 0x28197464},       {"", 0x20000000},         // nothing to fold
        {"+abcdef", 0x2DC58C4E},  // a sign is not a hexadecimal digit
        {"0x1234", 0x289AAA8A},   // nor is a prefix
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.todoId);
        const int id = NotificationService::todoNotificationId(QString::fromUtf8(c.todoId));
        EXPECT_EQ(id, c.expected);
        EXPECT_GT(id, NotificationService::kLastNonTodoId);
        EXPECT_LE(id, 0x2FFFFFFF);
    }
}

TEST(TodoNotificationId, FoldsUtf16CodeUnits)
{
    // Two code units for the emoji, one for each Devanagari letter.
    const QString id = QString::fromUtf8("क\xF0\x9F\x94\xA5");
    quint32 v = 0;
    for (const char16_t u : {char16_t(0x0915), char16_t(0xD83D), char16_t(0xDD25)})
        v = (v * 31 + u) & 0xFFFFFFF;
    EXPECT_EQ(NotificationService::todoNotificationId(id), int(v | 0x20000000));
}

struct OperationCase
{
    const char *name;
    std::function<QCoro::Task<void>(NotificationService &)> run;
    const char *failure;  // null when the operation completes
};

// Without a back end initialisation completes and every other request fails.
TEST(NotificationService, InertClientFailsEveryRequestButInitialisation)
{
    const QDateTime due(QDate(2026, 6, 1), QTime(9, 0));
    const OperationCase cases[] = {
        {"init", [](NotificationService &s) { return s.initNotification(); }, nullptr},
        {"show", [](NotificationService &s) { return s.showNotification("t", "b"); },
         "show() has not been implemented"},
        {"scheduleReminder",
         [due](NotificationService &s) { return s.scheduleReminder("b", due, "t"); },
         "zonedSchedule() has not been implemented"},
        {"scheduleTodo", [due](NotificationService &s) { return s.scheduleTodo(due, "b", "x1"); },
         "zonedSchedule() has not been implemented"},
        {"cancelReminder", [](NotificationService &s) { return s.cancelReminder(); },
         "cancel() has not been implemented"},
        {"cancelTodo", [](NotificationService &s) { return s.cancelTodo("x1"); },
         "cancel() has not been implemented"},
        {"cancelAllTodos", [](NotificationService &s) { return s.cancelAllTodos(); },
         "pendingNotificationRequests() has not been implemented"},
    };
    NotificationService service;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.failure) {
            EXPECT_NO_THROW(runTask(c.run(service)));
            continue;
        }
        try {
            runTask(c.run(service));
            ADD_FAILURE() << "completed";
        } catch (const NotificationFailure &failure) {
            EXPECT_STREQ(failure.what(), c.failure);
        }
    }
}

TEST(NotificationService, RequestsCarryTheirIdsChannelsAndTitles)
{
    test::RecordingNotificationClient client;
    NotificationService service;
    const QDateTime due(QDate(2026, 6, 1), QTime(9, 30));
    runTask(service.showNotification("Hello", "World"));
    runTask(service.scheduleReminder("Order gas", due, "Reminder"));
    runTask(service.scheduleTodo(due, "Call dealer", "64f0c2a9e1b3"));
    runTask(service.cancelTodo("64f0c2a9e1b3"));
    runTask(service.cancelReminder());
    const QStringList expected = {
        "show 0 Hello|World|-",
        "schedule 999 Reminder|Order gas|vorna_reminder_v2|vorna_alert|2026-06-01T09:30:00.000",
        QStringLiteral("schedule %1 Vorna|Call dealer|vorna_todo|vorna_alert|"
                       "2026-06-01T09:30:00.000")
            .arg(0x22A9E1B3),
        QStringLiteral("cancel %1").arg(0x22A9E1B3),
        "cancel 999",
    };
    EXPECT_EQ(client.calls, expected);
}

TEST(NotificationService, CancelAllTodosKeepsTheReminderAndTheImmediateNotification)
{
    test::RecordingNotificationClient client;
    client.pending = {0, 999, 0x20000000, 0x1FFFFFFF, 0x2FFFFFFF, 0x22A9E1B3};
    runTask(NotificationService().cancelAllTodos());
    EXPECT_EQ(client.pending, (QList<int>{0, 999, 0x1FFFFFFF}));
    EXPECT_EQ(client.calls, (QStringList{QStringLiteral("cancel %1").arg(0x20000000),
                                         QStringLiteral("cancel %1").arg(0x2FFFFFFF),
                                         QStringLiteral("cancel %1").arg(0x22A9E1B3)}));
}

TEST(NotificationService, CancelAllTodosStopsAtTheFirstFailure)
{
    test::RecordingNotificationClient client;
    client.pending = {0x20000001, 0x20000002, 0x20000003};
    client.failCancelOf = 0x20000002;
    EXPECT_THROW(runTask(NotificationService().cancelAllTodos()), NotificationFailure);
    EXPECT_EQ(client.pending, (QList<int>{0x20000002, 0x20000003}));
}

}  // namespace
}  // namespace vorna
