/*
 * Checks the typed settings object on top of a JSON file store in a temporary folder. A value goes
 * through a setter of GetSetStorage into the store that openStore() opened, and comes back through
 * the getter, the store itself or the file on disk. The fake secure store matters for clear(),
 * which starts a new run and deletes the old run's secrets in the background, so tests that call
 * it state how many deletes to wait for. The last test needs no store and checks a static test for
 * coordinates.
 */
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"

#include "fake_clock.h"
#include "fake_secure_store.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using vorna::GetSetStorage;
using vorna::JsonFileStore;

// The order of the members matters: the folder must exist before openStore() gets its path, and it
// is destroyed last. m_store and m_storage work on the same data, so a test can plant raw values
// in one and read them through the other.
class GetSetStorageTest : public testing::Test
{
protected:
    // Runs before the members are destroyed, so the fake store is still there to receive the
    // deletes. Without a call of clear() the expected count is 0 and the wait ends at once.
    void TearDown() override
    {
        // clear() deletes the old run's secrets in the background; let it finish.
        vorna::test::waitUntil(
            [this] { return m_secure.channel().callCount("delete") == m_expectedDeletes; });
    }

    QTemporaryDir m_folder;
    JsonFileStore &m_store = GetSetStorage::openStore(m_folder.path());
    GetSetStorage m_storage;
    vorna::test::FakeClock m_clock;
    vorna::test::FakeSecureStore m_secure;
    std::size_t m_expectedDeletes = 0;
};

TEST_F(GetSetStorageTest, AnEmptyStoreGivesEachKeysDefault)
{
    const struct
    {
        const char *key;
        // A QVariant result lets getters for flags, numbers and texts share one table.
        std::function<QVariant()> read;
        QVariant expected;
    } cases[] = {
        {"secureStorageRun", [&] { return m_storage.getSecureStorageRun(); }, "run_0"},
        {"isFirstRun", [&] { return m_storage.getIsFirstRun(); }, true},
        {"envConfigMode", [&] { return m_storage.getEnvConfigMode(); }, "default"},
        {"envConfigCustomUrl", [&] { return m_storage.getEnvConfigCustomUrl(); }, ""},
        {"inspectorOnProd", [&] { return m_storage.getInspectorOnProd(); }, false},
        {"userType", [&] { return m_storage.getUserType(); }, ""},
        {"isOnboarded", [&] { return m_storage.getIsOnboarded(); }, false},
        {"locale", [&] { return m_storage.getLocale(); }, "en"},
        {"shakeToFeedback", [&] { return m_storage.getShakeToFeedback(); }, true},
        {"reminderEnabled", [&] { return m_storage.getReminderEnabled(); }, true},
        {"reminderHour", [&] { return m_storage.getReminderHour(); }, 9},
        {"reminderMinute", [&] { return m_storage.getReminderMinute(); }, 0},
        {"reminderIntervalDays", [&] { return m_storage.getReminderIntervalDays(); }, 30},
        {"reminderNotificationTitle", [&] { return m_storage.getReminderNotificationTitle(); },
         "Gas cylinder reminder"},
        {"reminderNotificationBody", [&] { return m_storage.getReminderNotificationBody(); },
         "This is a reminder for your gas cylinder order. If your cylinder is running low, "
         "order a refill so you don't run out."},
        {"reminderConfirmedByUser", [&] { return m_storage.getReminderConfirmedByUser(); }, false},
        {"homeChecklistDismissed", [&] { return m_storage.getHomeChecklistDismissed(); }, false},
        {"coachTourSeen_", [&] { return m_storage.getCoachTourSeen(QStringLiteral("home")); },
         false},
        {"cylinderPromptedOrderIds", [&] { return m_storage.getCylinderPromptedOrderIds(); }, ""},
        {"nocPriceLocation", [&] { return m_storage.getNocPriceLocation(); }, ""},
        {"myCylinders", [&] { return m_storage.getMyCylinders(); }, ""},
        {"coverageCache", [&] { return m_storage.getCoverageCache(); }, ""},
        {"dismissedUpdateVersion", [&] { return m_storage.getDismissedUpdateVersion(); }, ""},
        {"extraNotifIds", [&] { return m_storage.getExtraNotifIds(); }, ""},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(testCase.read(), testCase.expected) << testCase.key;
}

// The flag setters take no value: setIsOnboarded() stores true and setIsFirstRun() stores false,
// so each moves its flag away from the default.
TEST_F(GetSetStorageTest, SettersWriteAndReturnTrueAndFlagSettersWriteTheirFixedValue)
{
    EXPECT_TRUE(m_storage.setReminderHour(21));
    EXPECT_TRUE(m_storage.setUserType(QStringLiteral("member")));
    EXPECT_TRUE(m_storage.setIsOnboarded());
    EXPECT_TRUE(m_storage.setIsFirstRun());
    EXPECT_TRUE(m_storage.setCoachTourSeen(QStringLiteral("orders")));
    EXPECT_TRUE(m_storage.setPickedRole(QStringLiteral("agent")));
    EXPECT_EQ(m_storage.getReminderHour(), 21);
    EXPECT_EQ(m_storage.getUserType(), QStringLiteral("member"));
    EXPECT_TRUE(m_storage.getIsOnboarded());
    EXPECT_FALSE(m_storage.getIsFirstRun());
    EXPECT_TRUE(m_storage.getCoachTourSeen(QStringLiteral("orders")));
    EXPECT_EQ(*m_store.value(QStringLiteral("pickedRole")), "agent");
    EXPECT_TRUE(m_storage.clearCoachTourSeen(QStringLiteral("orders")));
    // Clearing removes the key instead of storing false. The getter could not tell the two apart,
    // since its default is false.
    EXPECT_FALSE(m_store.contains(QStringLiteral("coachTourSeen_orders")));
}

// The getters convert nothing: the text "21" is not taken as the hour 21, so getReminderHour()
// answers 9.
TEST_F(GetSetStorageTest, AValueOfAnotherTypeReadsAsTheDefault)
{
    m_store.write(QStringLiteral("reminderHour"), "21");
    // A whole number kept as a real is refused too, so the minute reads as 0 and not 30.
    m_store.write(QStringLiteral("reminderMinute"), 30.0);
    m_store.write(QStringLiteral("reminderEnabled"), "false");
    m_store.write(QStringLiteral("userType"), 5);
    // One element that is not text spoils the whole list: the reader gets the caller's default
    // {"x"}, not a shortened {"a"}.
    m_store.write(QStringLiteral("counterSidebarCollapsed"), ordered_json::array({"a", 1}));
    EXPECT_EQ(m_storage.getReminderHour(), 9);
    EXPECT_EQ(m_storage.getReminderMinute(), 0);
    EXPECT_TRUE(m_storage.getReminderEnabled());
    EXPECT_EQ(m_storage.getUserType(), QString());
    EXPECT_EQ(m_storage.getItem(QStringLiteral("counterSidebarCollapsed"), QStringList{"x"}),
              QStringList{"x"});
    m_storage.setItem(QStringLiteral("counterSidebarCollapsed"), QStringList{"orders", "cash"});
    EXPECT_EQ(m_storage.getItem(QStringLiteral("counterSidebarCollapsed"), QStringList()),
              (QStringList{"orders", "cash"}));
}

TEST_F(GetSetStorageTest, RunAndFirstRunFlagAreOnDiskWhenTheSetterReturns)
{
    m_storage.setSecureStorageRun(QStringLiteral("run_42"));
    m_storage.setIsFirstRun();
    // No turn of the event loop: a process that ends now keeps them.
    QFile file(m_store.filePath());
    // The file is parsed directly, because the store would answer from memory whether or not it
    // had saved.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ordered_json onDisk = ordered_json::parse(file.readAll().toStdString());
    EXPECT_EQ(onDisk.at("secureStorageRun"), "run_42");
    EXPECT_EQ(onDisk.at("isFirstRun"), false);
}

TEST_F(GetSetStorageTest, ClearKeepsTheDevicePreferencesAndMovesTheSecureStoreToANewRun)
{
    const QStringList kept = {"isOnboarded",
                              "coachTourSeen_home",
                              "coachTourSeen_orders",
                              "reminderEnabled",
                              "reminderHour",
                              "reminderMinute",
                              "reminderIntervalDays",
                              "reminderNotificationTitle",
                              "reminderNotificationBody",
                              "reminderConfirmedByUser",
                              "locale",
                              "shakeToFeedback",
                              "envConfigMode",
                              "envConfigCustomUrl"};
    const QStringList erased = {
        "userType",           "homeChecklistDismissed",  "myCylinders",
        "coverageCache",      "impersonation",           "inspectorOnProd",
        "counterSidebarMode", "counterSidebarCollapsed", "counterSidebarOpen",
        "pickedRole",         "platformConfigPublic",    "locationSearchCount",
        "extraCredentials"};
    for (const QString &key : kept + erased)
        m_store.write(key, key.toStdString() + "-value");
    // The text "reminderHour-value" would read as the default 9, so a number is stored to show
    // that the value survives and not just the key.
    m_store.write(QStringLiteral("reminderHour"), 7);
    m_storage.setSecureStorageRun(QStringLiteral("run_100"));
    m_clock.advance(std::chrono::milliseconds(5));

    EXPECT_TRUE(m_storage.clear());

    for (const QString &key : kept)
        EXPECT_TRUE(m_store.contains(key)) << key.toStdString();
    for (const QString &key : erased)
        EXPECT_FALSE(m_store.contains(key)) << key.toStdString();
    EXPECT_EQ(m_storage.getReminderHour(), 7);
    EXPECT_EQ(m_storage.getLocale(), QStringLiteral("locale-value"));
    const QString run = QStringLiteral("run_") + QString::number(m_clock.now().toMSecsSinceEpoch());
    EXPECT_EQ(m_storage.getSecureStorageRun(), run);
    // The flag was not written before clear(), so clear() itself must have stored false. Left at
    // its default true, the next secure read would take the installation for a fresh one and
    // switch the run again.
    EXPECT_FALSE(m_storage.getIsFirstRun());
    EXPECT_FALSE(m_store.hasPendingChanges());  // on disk before clear returned

    // The old run's seven secrets are deleted behind it.
    m_expectedDeletes = 7;
    ASSERT_TRUE(vorna::test::waitUntil(
        [this] { return m_secure.channel().callCount("delete") == m_expectedDeletes; }));
    // The closing underscore matters: a key of run_1000 would also start with "run_100", but not
    // with "run_100_".
    for (const auto &call : m_secure.channel().calls())
        EXPECT_TRUE(QString::fromStdString(call.arguments.at("key").get<std::string>())
                        .startsWith(QStringLiteral("run_100_")));
}

// Run numbers must grow even when the clock stands still. With the clock at 5000 and the run at
// run_5000, clear() has to pick run_5001. Taking 5000 again would keep the old secrets reachable
// under the same names.
TEST_F(GetSetStorageTest, ClearWithinTheMillisecondOfTheLastRunSwitchStillEndsTheRun)
{
    const qint64 last = m_clock.now().toMSecsSinceEpoch();
    const QString run = QStringLiteral("run_") + QString::number(last);
    m_storage.setSecureStorageRun(run);
    m_storage.clear();
    EXPECT_EQ(m_storage.getSecureStorageRun(), QStringLiteral("run_") + QString::number(last + 1));
    m_expectedDeletes = 7;
    ASSERT_TRUE(vorna::test::waitUntil(
        [this] { return m_secure.channel().callCount("delete") == m_expectedDeletes; }));
    for (const auto &call : m_secure.channel().calls())
        EXPECT_TRUE(QString::fromStdString(call.arguments.at("key").get<std::string>())
                        .startsWith(run + u'_'));
}

// A text must split at one comma into two parts that both read as decimal numbers once the spaces
// around them are dropped. So ".5,5." and "1e2,3" pass, while "27.7," fails on its empty second
// part, "27.7,85.3,1" on its third and "0x1A,2" on the hexadecimal form.
TEST(GetSetStorageCoordinatesTest, TwoDecimalNumbersJoinedByACommaAreValidCoordinates)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"27.7172,85.3240", true},
        {"  27.7172 ,  85.3240  ", true},
        {"-27,+85", true},
        {".5,5.", true},
        {"1e2,3", true},
        {"27.7172", false},
        {"27.7,85.3,1", false},
        {"north,east", false},
        {"", false},
        {"   ", false},
        {",", false},
        {"27.7,", false},
        {"27.7;85.3", false},
        {"0x1A,2", false},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(GetSetStorage::hasValidCoordinates(QString::fromUtf8(testCase.text)),
                  testCase.valid)
            << testCase.text;
}

}  // namespace
