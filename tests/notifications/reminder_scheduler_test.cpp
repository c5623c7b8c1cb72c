#include "core/notifications/local_notification_client.h"
#include "core/notifications/reminder_scheduler.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"
#include "fake_clock.h"
#include "recording_notification_client.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace vorna {
namespace {

using test::runTask;

QDateTime local(int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second, ms), Qt::LocalTime);
}

struct OccurrenceCase
{
    const char *name;
    QDateTime now;
    int hour;
    int intervalDays;
    int minute;
    QDateTime expected;
};

TEST(ReminderScheduler, NextOccurrenceIsStrictlyAfterNowPlusWholeDays)
{
    const OccurrenceCase cases[] = {
        {"time of day passed", local(6, 1, 10, 15), 9, 30, 0, local(7, 2, 9, 0)},
        {"time of day ahead", local(6, 1, 8, 0), 9, 30, 0, local(7, 1, 9, 0)},
        {"exactly now counts as passed", local(6, 1, 9, 0), 9, 30, 0, local(7, 2, 9, 0)},
        {"one millisecond before", local(6, 1, 8, 59, 59, 999), 9, 30, 0, local(7, 1, 9, 0)},
        {"no interval", local(6, 1, 23, 30), 23, 0, 45, local(6, 1, 23, 45)},
        {"no interval, passed", local(6, 1, 23, 50), 23, 0, 45, local(6, 2, 23, 45)},
        {"midnight", local(6, 30, 0, 0, 0, 1), 0, 1, 0, local(7, 2, 0, 0)},
    };
    QTemporaryDir dir;
    JsonFileStore store(dir.filePath("store.json"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeClock clock(c.now);
        const ReminderScheduler scheduler{GetSetStorage(store)};
        EXPECT_EQ(scheduler.nextOccurrence(c.hour, c.intervalDays, c.minute), c.expected);
    }
}

TEST(ReminderScheduler, InertClientFailsSchedulingFromStoredSettings)
{
    QTemporaryDir dir;
    JsonFileStore store(dir.filePath("store.json"));
    ReminderScheduler scheduler{GetSetStorage(store)};
    EXPECT_THROW(runTask(scheduler.scheduleFromStored()), NotificationFailure);
}

struct ScheduleCase
{
    const char *name;
    QString userType;
    bool enabled;
    QStringList expectedCalls;
};

TEST(ReminderScheduler, CancelsThenSchedulesFromTheStoredSettings)
{
    const QString schedule = "schedule 999 Refill time|Order now|vorna_reminder_v2|vorna_alert|"
                             "2026-06-04T07:30:00.000";
    const ScheduleCase cases[] = {
        {"customer", "customer", true, {"cancel 999", schedule}},
        {"no role picked", "", true, {"cancel 999", schedule}},
        {"dealer", "business", true, {"cancel 999"}},
        {"turned off", "customer", false, {"cancel 999"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        JsonFileStore store(dir.filePath("store.json"));
        GetSetStorage storage(store);
        storage.setUserType(c.userType);
        storage.setReminderEnabled(c.enabled);
        storage.setReminderHour(7);
        storage.setReminderMinute(30);
        storage.setReminderIntervalDays(2);
        storage.setReminderNotificationTitle("Refill time");
        storage.setReminderNotificationBody("Order now");
        test::FakeClock clock(local(6, 1, 12, 0));
        test::RecordingNotificationClient client;
        client.pending = {999};
        ReminderScheduler scheduler{storage};
        runTask(scheduler.scheduleFromStored());
        EXPECT_EQ(client.calls, c.expectedCalls);
    }
}

TEST(ReminderScheduler, DefaultsScheduleTheDefaultTextsThirtyDaysOn)
{
    QTemporaryDir dir;
    JsonFileStore store(dir.filePath("store.json"));
    test::FakeClock clock(local(6, 1, 10, 15));
    test::RecordingNotificationClient client;
    ReminderScheduler scheduler{GetSetStorage(store)};
    runTask(scheduler.scheduleFromStored());
    ASSERT_EQ(client.calls.size(), 2);
    EXPECT_EQ(client.calls[1],
              "schedule 999 Gas cylinder reminder|This is a reminder for your gas cylinder "
              "order. If your cylinder is running low, order a refill so you don't run out."
              "|vorna_reminder_v2|vorna_alert|2026-07-02T09:00:00.000");
}

}  // namespace
}  // namespace vorna
