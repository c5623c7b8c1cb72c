/*
 * Checks a PIN lock that makes the user wait longer after repeated wrong entries, and its
 * biometric shortcut. Most tests set a PIN, enter wrong ones and compare what the service answers
 * with the strings it left in a fake secure store: the PIN, the biometric flag, the failure count
 * and the end of the lockout. A fake clock moves time, so waits are compared to the millisecond.
 * The last groups script the biometric plugin through a fake platform channel, sign a session out
 * beside the lock, and change the process's time zone during a lockout.
 */
#include "core/utils/app_lock_service.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"
#include "core/utils/secure_storage.h"

#include "fake_clock.h"
#include "fake_platform_channel.h"
#include "fake_secure_store.h"
#include "run_task.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using vorna::AppLockService;
using vorna::test::FakeSecureStore;
using vorna::test::runTask;
using Remaining = std::optional<std::chrono::milliseconds>;

const QString kPin = QStringLiteral("4821");
// Has to differ from each PIN a test sets, because wrongEntries asserts that it is refused.
const QString kWrong = QStringLiteral("0000");

class AppLockServiceTest : public testing::Test
{
protected:
    bool verify(const QString &pin) { return runTask(m_lock.verifyPin(pin)); }
    // Not a plain read: the service removes a lockout that has run out and shortens one that lies
    // too far ahead, so where this call stands among the checks of the store matters.
    Remaining remaining() { return runTask(m_lock.lockoutRemaining()); }
    QString stored(const QString &key) const { return m_secure.value(key); }
    bool has(const QString &key) const { return m_secure.has(key); }
    // Wrong entries until the count reaches count, waiting out every lockout on the way.
    void wrongEntries(int count)
    {
        for (int i = 0; i < count; ++i) {
            // A lockout is still running at its exact end, so the clock goes 1 ms past it; an
            // entry refused during a lockout would not be counted. The lockout set by the last
            // entry is left running for the caller.
            if (const Remaining wait = remaining())
                m_clock.advance(*wait + 1ms);
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_FALSE(verify(kWrong));
        }
    }

    // Members are built in this order and destroyed in reverse, so the clock and the store outlive
    // the service.
    vorna::test::FakeClock m_clock;
    FakeSecureStore m_secure;
    AppLockService m_lock;
};

TEST_F(AppLockServiceTest, EachRunOfWrongEntriesWaitsAsTheLadderSays)
{
    runTask(m_lock.setPin(kPin));
    // The wait starts at 30 s with the fifth entry and doubles from there: 60, 120, 240. The ninth
    // would give 480 s and is held at 300 s, as are all later steps listed.
    const struct
    {
        int entries;
        Remaining wait;
    } ladder[] = {{1, std::nullopt}, {2, std::nullopt}, {3, std::nullopt}, {4, std::nullopt},
                  {5, 30s},          {6, 60s},          {7, 120s},         {8, 240s},
                  {9, 300s},         {10, 300s},        {11, 300s},        {25, 300s}};
    int entries = 0;
    for (const auto &step : ladder) {
        SCOPED_TRACE(step.entries);
        // The steps name totals, so just the difference is entered: going from 11 to 25 adds 14
        // entries, each after its wait.
        wrongEntries(step.entries - entries);
        entries = step.entries;
        EXPECT_EQ(stored(AppLockService::kFailedAttemptsKey), QString::number(step.entries));
        // The clock has not moved since the last entry, so the full wait is left.
        EXPECT_EQ(remaining(), step.wait);
        // lockoutAfter answers in seconds and the table holds milliseconds, hence the cast; a step
        // without a wait stays nullopt.
        EXPECT_EQ(AppLockService::lockoutAfter(step.entries),
                  step.wait
                      ? std::optional(std::chrono::duration_cast<std::chrono::seconds>(*step.wait))
                      : std::nullopt);
    }
    // Counts far beyond the ladder keep the longest wait.
    EXPECT_EQ(AppLockService::lockoutAfter(1000), std::optional(300s));
    // The largest int shows that the cap holds even where doubling step by step would overflow.
    EXPECT_EQ(AppLockService::lockoutAfter(INT_MAX), std::optional(300s));
}

TEST_F(AppLockServiceTest, ACorrectPinDuringALockoutIsRefusedUncountedAndAcceptedAfterIt)
{
    runTask(m_lock.setPin(kPin));
    wrongEntries(5);
    EXPECT_EQ(remaining(), Remaining(30s));

    // Ten seconds into the lockout neither a right nor a wrong entry changes the record: the count
    // stays 5 and the end does not move, which leaves 30 - 10 = 20 s.
    m_clock.advance(10s);
    EXPECT_FALSE(verify(kPin));
    EXPECT_FALSE(verify(kWrong));
    EXPECT_EQ(stored(AppLockService::kFailedAttemptsKey), QStringLiteral("5"));
    EXPECT_EQ(remaining(), Remaining(20s));

    // A lockout that ends exactly now is still running.
    m_clock.advance(20s);
    // Zero milliseconds left is not the same answer as nullopt, which means that no lockout is
    // running.
    EXPECT_EQ(remaining(), Remaining(0ms));
    EXPECT_FALSE(verify(kPin));

    m_clock.advance(1ms);
    // The first accepted entry erases both the count and the end of the lockout.
    EXPECT_TRUE(verify(kPin));
    EXPECT_FALSE(has(AppLockService::kFailedAttemptsKey));
    EXPECT_FALSE(has(AppLockService::kLockoutUntilKey));
    EXPECT_EQ(remaining(), std::nullopt);
}

TEST_F(AppLockServiceTest, AnExpiredLockoutIsRemovedButTheCountStays)
{
    runTask(m_lock.setPin(kPin));
    wrongEntries(5);
    m_clock.advance(30s + 1ms);
    // This call is what removes the expired end, so it has to come before the check that the key
    // is gone.
    EXPECT_EQ(remaining(), std::nullopt);
    EXPECT_FALSE(has(AppLockService::kLockoutUntilKey));
    EXPECT_EQ(stored(AppLockService::kFailedAttemptsKey), QStringLiteral("5"));
    // The next wrong entry locks again at once, for the next step.
    EXPECT_FALSE(verify(kWrong));
    // The kept count went from 5 to 6, so the wait is 60 s instead of another 30 s.
    EXPECT_EQ(remaining(), Remaining(60s));
}

TEST_F(AppLockServiceTest, TheLockoutMomentIsAnInstantInMilliseconds)
{
    runTask(m_lock.setPin(kPin));
    m_clock.advance(1234ms);
    // The first four entries bring no wait, so the helper does not advance the clock and now()
    // below is still the moment of the fifth entry.
    wrongEntries(5);
    EXPECT_EQ(stored(AppLockService::kLockoutUntilKey),
              QString::number(m_clock.now().toMSecsSinceEpoch() + 30'000));
}

TEST_F(AppLockServiceTest, TheWaitNeverExceedsTheLockoutsOwnLength)
{
    runTask(m_lock.setPin(kPin));
    // An end further ahead than the count allows is cut to that count's own wait: 5 with an hour
    // ahead gives 30 s. For 6 the limit is 60 s, so 45 s stands. A count that is missing,
    // unreadable or below five gets the longest wait, 300 s.
    const struct
    {
        const char *name;
        const char *count;
        qint64 untilFromNowMs;
        Remaining wait;
    } cases[] = {
        {"fifth entry, an hour ahead", "5", 3'600'000, 30s},
        {"seventh entry, a day ahead", "7", 86'400'000, 120s},
        {"inside its length", "6", 45'000, 45s},
        {"unreadable count", "many", 3'600'000, 300s},
        {"count below the ladder", "2", 3'600'000, 300s},
        {"no count", nullptr, 3'600'000, 300s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the count left by the case before; a null count then leaves the key absent.
        m_secure.values().erase(AppLockService::kFailedAttemptsKey.toStdString());
        if (c.count)
            m_secure.values()[AppLockService::kFailedAttemptsKey.toStdString()] = c.count;
        // Written straight into the store, because the service itself would not set an end this
        // far ahead.
        m_secure.values()[AppLockService::kLockoutUntilKey.toStdString()] =
            std::to_string(m_clock.now().toMSecsSinceEpoch() + c.untilFromNowMs);
        EXPECT_EQ(remaining(), c.wait);
        // The capped end is kept, so the wait runs down rather than starting over.
        m_clock.advance(10s);
        EXPECT_EQ(remaining(), Remaining(*c.wait - 10s));
        // One millisecond past the end, which also leaves no lockout for the next case.
        m_clock.advance(*c.wait - 10s + 1ms);
        EXPECT_EQ(remaining(), std::nullopt);
    }
}

TEST_F(AppLockServiceTest, OnlyTheExactStoredPinIsAccepted)
{
    runTask(m_lock.setPin(kPin));
    // The entry is compared as typed: no trimming of spaces, no match on a shorter or longer text,
    // and none on the same digits in another order.
    const struct
    {
        const char *entry;
        bool accepted;
    } cases[] = {{"4821", true}, {" 4821", false}, {"4821 ", false}, {" 4821 ", false},
                 {"482", false}, {"48210", false}, {"", false},      {"1284", false}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.entry);
        const QString entry = QString::fromLatin1(testCase.entry);
        EXPECT_EQ(verify(entry), testCase.accepted);
        // A refused entry leaves a count behind and the accepted one does not.
        EXPECT_EQ(has(AppLockService::kFailedAttemptsKey), !testCase.accepted);
        // Clears the record so no case runs into a lockout.
        EXPECT_TRUE(verify(kPin));
    }
}

TEST_F(AppLockServiceTest, WithoutAStoredPinEveryEntryIsAWrongOne)
{
    const struct
    {
        const char *name;
        // nullopt leaves the key out of the store, while an empty string stores it with no text;
        // both must count as no PIN.
        std::optional<std::string> pin;
    } cases[] = {{"no pin", std::nullopt}, {"empty pin", std::string()}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Also clears the count of the case before, so both cases end at 2.
        m_secure.values().clear();
        if (testCase.pin)
            m_secure.values()[AppLockService::kPinKey.toStdString()] = *testCase.pin;
        EXPECT_FALSE(runTask(m_lock.isEnabled()));
        // An empty entry must not match an empty stored PIN.
        EXPECT_FALSE(verify(QString()));
        EXPECT_FALSE(verify(kPin));
        EXPECT_EQ(stored(AppLockService::kFailedAttemptsKey), QStringLiteral("2"));
    }
}

TEST_F(AppLockServiceTest, ACorrectPinClearsTheCountSoTheNextWrongOneIsTheFirst)
{
    runTask(m_lock.setPin(kPin));
    wrongEntries(3);
    EXPECT_EQ(stored(AppLockService::kFailedAttemptsKey), QStringLiteral("3"));
    EXPECT_TRUE(verify(kPin));
    EXPECT_FALSE(has(AppLockService::kFailedAttemptsKey));
    wrongEntries(1);
    EXPECT_EQ(stored(AppLockService::kFailedAttemptsKey), QStringLiteral("1"));
    // Four more reach the first lockout, not a later step.
    wrongEntries(4);
    // 1 + 4 = 5 entries give 30 s. Had the first three still counted, the total would be 8 and the
    // wait 240 s.
    EXPECT_EQ(remaining(), Remaining(30s));
}

TEST_F(AppLockServiceTest, UnreadableRecordsCountAsNone)
{
    runTask(m_lock.setPin(kPin));
    // Text, an empty string, a negative number and a number too large for an int each count as
    // zero, so the next wrong entry stores 1. The readable 3 goes on to 4, which is still below
    // the first lockout.
    const struct
    {
        const char *count;
        const char *expected;
    } counts[] = {{"many", "1"}, {"", "1"}, {"-7", "1"}, {"99999999999999", "1"}, {"3", "4"}};
    for (const auto &testCase : counts) {
        SCOPED_TRACE(testCase.count);
        m_secure.values()[AppLockService::kFailedAttemptsKey.toStdString()] = testCase.count;
        EXPECT_FALSE(verify(kWrong));
        EXPECT_EQ(stored(AppLockService::kFailedAttemptsKey),
                  QString::fromLatin1(testCase.expected));
    }

    // None of these gives a moment, the last because month 13 and hour 99 do not exist. No lockout
    // is seen, so the right PIN is accepted.
    for (const char *moment : {"soon", "", "2026-13-45T99:00:00.000"}) {
        SCOPED_TRACE(moment);
        m_secure.values()[AppLockService::kLockoutUntilKey.toStdString()] = moment;
        EXPECT_EQ(remaining(), std::nullopt);
        EXPECT_TRUE(verify(kPin));
    }
}

TEST_F(AppLockServiceTest, SettingAPinOrDisablingClearsTheFailureRecord)
{
    runTask(m_lock.setPin(kPin));
    // Set before the PIN changes, to show that setPin keeps this choice while disable removes it.
    runTask(m_lock.setBiometricEnabled(true));
    wrongEntries(6);
    ASSERT_TRUE(remaining());

    // A new PIN can be set while a lockout is running, and it lifts that lockout.
    runTask(m_lock.setPin(QStringLiteral("1111")));
    EXPECT_EQ(stored(AppLockService::kPinKey), QStringLiteral("1111"));
    EXPECT_FALSE(has(AppLockService::kFailedAttemptsKey));
    EXPECT_FALSE(has(AppLockService::kLockoutUntilKey));
    EXPECT_TRUE(runTask(m_lock.isBiometricEnabled()));
    EXPECT_FALSE(verify(kPin));
    // The old PIN just refused was counted as a failure; this accepted entry clears it, so the
    // five below start from zero.
    EXPECT_TRUE(verify(QStringLiteral("1111")));

    wrongEntries(5);
    runTask(m_lock.disable());
    // The whole store is checked, so a key that disable left behind would show up here.
    EXPECT_TRUE(m_secure.values().empty());
    EXPECT_FALSE(runTask(m_lock.isEnabled()));
    EXPECT_FALSE(runTask(m_lock.isBiometricEnabled()));
}

TEST_F(AppLockServiceTest, TheBiometricChoiceCountsOnlyWhileAPinIsSet)
{
    // The flag counts only as the exact text "true" next to a PIN that is not empty; "TRUE" and a
    // missing flag both read as off.
    const struct
    {
        const char *pin;
        const char *flag;
        bool enabled;
        bool biometric;
    } cases[] = {{nullptr, "true", false, false}, {"", "true", false, false},
                 {"4821", "true", true, true},    {"4821", "false", true, false},
                 {"4821", "TRUE", true, false},   {"4821", nullptr, true, false}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.pin ? testCase.pin : "(none)");
        SCOPED_TRACE(testCase.flag ? testCase.flag : "(none)");
        m_secure.values().clear();
        if (testCase.pin)
            m_secure.values()[AppLockService::kPinKey.toStdString()] = testCase.pin;
        if (testCase.flag)
            m_secure.values()[AppLockService::kBiometricEnabledKey.toStdString()] = testCase.flag;
        EXPECT_EQ(runTask(m_lock.isEnabled()), testCase.enabled);
        EXPECT_EQ(runTask(m_lock.isBiometricEnabled()), testCase.biometric);
    }

    // Turning the choice off stores "false" instead of removing the key.
    runTask(m_lock.setBiometricEnabled(false));
    EXPECT_EQ(stored(AppLockService::kBiometricEnabledKey), QStringLiteral("false"));
    runTask(m_lock.setBiometricEnabled(true));
    EXPECT_EQ(stored(AppLockService::kBiometricEnabledKey), QStringLiteral("true"));
}

TEST_F(AppLockServiceTest, ALockoutOutlivesTheServiceThatSetIt)
{
    runTask(m_lock.setPin(kPin));
    wrongEntries(5);
    m_clock.advance(12s);
    // A second service on the same store stands for a restart. It finds 30 - 12 = 18 s left, so
    // the lockout is read from the store and not from the memory of the first one.
    AppLockService reopened;
    EXPECT_EQ(runTask(reopened.lockoutRemaining()), Remaining(18s));
    EXPECT_FALSE(runTask(reopened.verifyPin(kPin)));
}

TEST_F(AppLockServiceTest, StoreFailuresReachTheCaller)
{
    // One scripted failure spoils one write: this setPin throws and stores nothing, and the same
    // call further down succeeds.
    m_secure.failNextWrites({{QStringLiteral("unavailable"), QStringLiteral("no keyring")}});
    EXPECT_THROW(runTask(m_lock.setPin(kPin)), vorna::engine::MethodFailure);
    EXPECT_FALSE(has(AppLockService::kPinKey));

    runTask(m_lock.setPin(kPin));
    m_secure.failNextWrites({{QStringLiteral("unavailable"), QStringLiteral("no keyring")}});
    // When the count cannot be written the caller gets the exception, not a plain false that would
    // hide an uncounted entry.
    EXPECT_THROW(verify(kWrong), vorna::engine::MethodFailure);

    m_secure.failDeletes(true);
    EXPECT_THROW(runTask(m_lock.disable()), vorna::engine::MethodFailure);
    // Even the right PIN throws here, because accepting it includes clearing the failure record
    // and deletes fail.
    EXPECT_THROW(verify(kPin), vorna::engine::MethodFailure);
}

TEST(AppLockServiceBiometricTest, AnyFailureOfLocalAuthenticationAnswersFalse)
{
    AppLockService lock;
    // No platform side at all: the plugin of this build is not implemented.
    EXPECT_FALSE(runTask(lock.isBiometricAvailable()));
    EXPECT_FALSE(runTask(lock.authenticateWithBiometrics(QStringLiteral("Unlock Vorna"))));

    using Json = nlohmann::ordered_json;
    // Both answers must be true. They are held as Json so that a reply of the wrong type, the text
    // "yes", can be scripted; it reads as false and does not throw.
    const struct
    {
        const char *name;
        Json supported;
        Json canCheck;
        bool available;
    } cases[] = {{"both", true, true, true},
                 {"no device support", false, true, false},
                 {"no biometrics", true, false, false},
                 {"not a bool", "yes", true, false}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        vorna::test::FakePlatformChannel auth(QString::fromLatin1(vorna::channels::kLocalAuth));
        auth.on(QStringLiteral("isDeviceSupported"),
                [answer = testCase.supported](const Json &) { return answer; })
            .on(QStringLiteral("canCheckBiometrics"),
                [answer = testCase.canCheck](const Json &) { return answer; });
        EXPECT_EQ(runTask(lock.isBiometricAvailable()), testCase.available);
    }

    // Here the plugin is present but answers with errors; both calls turn them into false, so the
    // caller needs no catch.
    vorna::test::FakePlatformChannel failing(QString::fromLatin1(vorna::channels::kLocalAuth));
    failing.on(QStringLiteral("isDeviceSupported"), [](const Json &) -> Json {
        throw vorna::engine::MethodFailure::error(QStringLiteral("NotAvailable"),
                                                  QStringLiteral("no sensor"));
    });
    failing.on(QStringLiteral("authenticate"), [](const Json &) -> Json {
        throw vorna::engine::MethodFailure::error(QStringLiteral("LockedOut"),
                                                  QStringLiteral("too many tries"));
    });
    EXPECT_FALSE(runTask(lock.isBiometricAvailable()));
    EXPECT_FALSE(runTask(lock.authenticateWithBiometrics(QStringLiteral("Unlock Vorna"))));
}

TEST(AppLockServiceBiometricTest, ThePromptIsBiometricOnlyWithTheCallersReason)
{
    using Json = nlohmann::ordered_json;
    AppLockService lock;
    for (const bool answer : {true, false}) {
        vorna::test::FakePlatformChannel auth(QString::fromLatin1(vorna::channels::kLocalAuth));
        auth.on(QStringLiteral("authenticate"), [answer](const Json &) { return Json(answer); });
        EXPECT_EQ(runTask(lock.authenticateWithBiometrics(QStringLiteral("Unlock Vorna"))), answer);
        // An ASSERT, because front() on an empty list of calls would be undefined behaviour.
        ASSERT_EQ(auth.calls().size(), 1u);
        const Json &arguments = auth.calls().front().arguments;
        EXPECT_EQ(arguments.at("localizedReason"), "Unlock Vorna");
        EXPECT_EQ(arguments.at("biometricOnly"), true);
        EXPECT_EQ(arguments.at("stickyAuth"), true);
        EXPECT_EQ(arguments.at("sensitiveTransaction"), true);
        EXPECT_EQ(arguments.at("useErrorDialogs"), true);
    }
}

TEST(AppLockServiceSessionTest, TheLockSurvivesSignOutUnderUnprefixedKeys)
{
    QTemporaryDir folder;
    vorna::GetSetStorage::openStore(folder.path());
    vorna::GetSetStorage storage;
    // The run name becomes the prefix of the session's keys, as in run_5_accessTokenV2 below,
    // while the lock's keys carry none.
    storage.setSecureStorageRun(QStringLiteral("run_5"));
    storage.setIsFirstRun();
    vorna::test::FakeClock clock;
    FakeSecureStore secure;
    vorna::SecureStorage session;
    AppLockService lock;

    runTask(session.setAccessTokenV2(QStringLiteral("token")));
    runTask(lock.setPin(kPin));
    runTask(lock.setBiometricEnabled(true));
    // Five wrong entries create the count and the end of the lockout, so all four lock keys exist
    // before the sign-out.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(runTask(lock.verifyPin(kWrong)));

    runTask(session.clearTokens());
    EXPECT_FALSE(secure.has(QStringLiteral("run_5_accessTokenV2")));
    for (const QString &key :
         {AppLockService::kPinKey, AppLockService::kBiometricEnabledKey,
          AppLockService::kFailedAttemptsKey, AppLockService::kLockoutUntilKey})
        EXPECT_TRUE(secure.has(key)) << key.toStdString();
    EXPECT_TRUE(runTask(lock.isBiometricEnabled()));
    EXPECT_EQ(runTask(lock.lockoutRemaining()), Remaining(30s));
}

// Sets the process's time zone for one case, as a user who travels or changes the system
// setting does.
class ZoneScope final
{
public:
    explicit ZoneScope(const char *zone)
    {
        // Copied into a string before the change, since setenv may invalidate the pointer that
        // getenv returned.
        if (const char *previous = std::getenv("TZ"))
            m_previous = previous;
        set(zone);
    }
    // A TZ that was not set before is unset again rather than left as an empty string.
    ~ZoneScope() { m_previous ? set(m_previous->c_str()) : unset(); }
    // A copy would restore the zone a second time, at the end of its own life.
    ZoneScope(const ZoneScope &) = delete;
    ZoneScope &operator=(const ZoneScope &) = delete;

    // Changes the zone without saving the current one, so a test can switch again inside a scope
    // and the destructor still brings back the first. It acts on the whole process.
    static void set(const char *zone)
    {
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again.
        tzset();
    }

private:
    static void unset()
    {
        unsetenv("TZ");
        tzset();
    }

    std::optional<std::string> m_previous;
};

struct ZoneMove
{
    const char *name;
    const char *lockZone;
    const char *checkZone;
    // The instant of the lockout in UTC, the same whichever zone is set.
    QDateTime lockedAt;
};

// In the spring case the clocks jump at 07:00 UTC, ten seconds after the lock: it starts at
// 01:59:50 local time and ends 30 s later at 03:00:20.
const ZoneMove kZoneMoves[] = {
    {"Kathmandu to UTC", "Asia/Kathmandu", "UTC",
     QDateTime(QDate(2026, 1, 1), QTime(6, 15), Qt::UTC)},
    {"UTC to Kathmandu", "UTC", "Asia/Kathmandu",
     QDateTime(QDate(2026, 1, 1), QTime(6, 15), Qt::UTC)},
    {"Kathmandu to New York", "Asia/Kathmandu", "America/New_York",
     QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)},
    {"Los Angeles to Tokyo", "America/Los_Angeles", "Asia/Tokyo",
     QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)},
    {"Tokyo to Los Angeles", "Asia/Tokyo", "America/Los_Angeles",
     QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)},
    {"Kathmandu to Kolkata", "Asia/Kathmandu", "Asia/Kolkata",
     QDateTime(QDate(2026, 1, 1), QTime(6, 15), Qt::UTC)},
    // New York falls back at 06:00 UTC: the lockout ends in the repeated hour.
    {"New York across the autumn change", "America/New_York", "America/New_York",
     QDateTime(QDate(2026, 11, 1), QTime(5, 59, 50), Qt::UTC)},
    {"New York across the spring change", "America/New_York", "America/New_York",
     QDateTime(QDate(2026, 3, 8), QTime(6, 59, 50), Qt::UTC)},
};

TEST(AppLockServiceZoneTest, TheWaitHoldsWhenTheZoneChangesBetweenLockAndCheck)
{
    for (const ZoneMove &move : kZoneMoves) {
        SCOPED_TRACE(move.name);
        vorna::test::FakeClock clock(move.lockedAt);
        FakeSecureStore secure;
        AppLockService lock;
        ZoneScope zone(move.lockZone);
        runTask(lock.setPin(kPin));
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(runTask(lock.verifyPin(kWrong)));
        clock.advance(10s);

        ZoneScope::set(move.checkZone);
        // 30 - 10 = 20 s in each case: the end is stored as an instant, so the new zone does not
        // shift it.
        EXPECT_EQ(runTask(lock.lockoutRemaining()), Remaining(20s));
        EXPECT_FALSE(runTask(lock.verifyPin(kPin)));
        clock.advance(20s + 1ms);
        EXPECT_EQ(runTask(lock.lockoutRemaining()), std::nullopt);
        EXPECT_TRUE(runTask(lock.verifyPin(kPin)));
    }
}

TEST(AppLockServiceZoneTest, AnOlderLocalMomentIsReadOnceAndNeverWaitsLonger)
{
    // The stored end is 06:15:30 UTC, written in Kathmandu as 12:00:30. Read as UTC at 06:15:10 it
    // lies over five hours ahead and is cut to 30 s. Written in UTC and read in Kathmandu,
    // 06:15:30 means 00:30:30 UTC, which has passed.
    const struct
    {
        const char *name;
        const char *lockZone;
        const char *checkZone;
        Remaining wait;
    } cases[] = {
        // Read in a zone behind the one it was written in, the local time lies ahead: capped.
        {"written in Kathmandu, read in UTC", "Asia/Kathmandu", "UTC", 30s},
        {"written in Tokyo, read in Los Angeles", "Asia/Tokyo", "America/Los_Angeles", 30s},
        {"same zone", "Asia/Kathmandu", "Asia/Kathmandu", 20s},
        // Read in a zone ahead, it lies in the past: the lockout is over.
        {"written in UTC, read in Kathmandu", "UTC", "Asia/Kathmandu", std::nullopt},
    };
    const QDateTime lockedAt(QDate(2026, 1, 1), QTime(6, 15), Qt::UTC);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vorna::test::FakeClock clock(lockedAt);
        FakeSecureStore secure;
        AppLockService lock;
        // Must come before the end is written below, because toLocalTime uses the zone set here.
        ZoneScope zone(c.lockZone);
        secure.values()[AppLockService::kPinKey.toStdString()] = kPin.toStdString();
        secure.values()[AppLockService::kFailedAttemptsKey.toStdString()] = "5";
        // A local date and time without an offset, put in by hand because the service itself
        // stores milliseconds.
        secure.values()[AppLockService::kLockoutUntilKey.toStdString()] =
            lockedAt.addSecs(30)
                .toLocalTime()
                .toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs)
                .toStdString();
        clock.advance(10s);

        ZoneScope::set(c.checkZone);
        EXPECT_EQ(runTask(lock.lockoutRemaining()), c.wait);
        if (c.wait) {
            // Rewritten as an instant: a later change of zone no longer moves it.
            EXPECT_EQ(secure.value(AppLockService::kLockoutUntilKey),
                      QString::number(clock.now().toMSecsSinceEpoch() +
                                      std::chrono::milliseconds(*c.wait).count()));
            // The clock has not moved, so the same wait must come back in yet another zone.
            ZoneScope::set("Pacific/Kiritimati");
            EXPECT_EQ(runTask(lock.lockoutRemaining()), c.wait);
        } else {
            // Reading an end that has passed removes it, and the right PIN is accepted at once
            // despite the stored count of 5.
            EXPECT_FALSE(secure.has(AppLockService::kLockoutUntilKey));
            EXPECT_TRUE(runTask(lock.verifyPin(kPin)));
        }
    }
}

}  // namespace
