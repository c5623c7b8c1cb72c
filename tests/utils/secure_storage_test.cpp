/*
 * Drives the coroutine calls for login tokens against a fake platform store, a fake clock and a
 * real key-value store in a temporary folder. The key-value store holds the current run, and a
 * token's key is that run, an underscore and the token's name, so switching the run puts the old
 * tokens out of reach even where deleting them fails. runTask() finishes a task and hands on its
 * result or exception; tests about overlap start two tasks before finishing either. Most tests
 * settle the installation first, because the first read on a fresh one switches the run.
 */
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"
#include "core/utils/secure_storage.h"
#include "core/utils/session_cache.h"

#include "fake_clock.h"
#include "fake_secure_store.h"
#include "run_task.h"

#include <vorna/engine/method_failure.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vorna::GetSetStorage;
using vorna::SecureStorage;
using vorna::test::FakeSecureStore;
using vorna::test::runTask;

// Counts the call before it may throw, so a failing cache also shows that it was reached.
class CountingCache final : public vorna::SessionCache
{
public:
    explicit CountingCache(bool fails = false)
        : m_fails(fails)
    {}

    QCoro::Task<void> clear() override
    {
        ++clears;
        if (m_fails)
            throw std::runtime_error("disk full");
        // Makes the method a coroutine, so the exception travels in the returned task to whoever
        // awaits it and is not thrown at the call.
        co_return;
    }

    int clears = 0;

private:
    bool m_fails;
};

// The store is opened before the objects that use it are built. m_storage gives the test its own
// view of the run and the first-run flag that m_secureStorage reads and changes.
class SecureStorageTest : public testing::Test
{
protected:
    QString key(const QString &name) const { return m_storage.getSecureStorageRun() + u'_' + name; }
    QString now() const { return QString::number(m_clock.now().toMSecsSinceEpoch()); }
    // An installation that has already made its first read.
    void settledInstallation(const QString &run)
    {
        // With the first-run flag still true, the first token read would delete this run's tokens
        // and move to another run, and the values a test planted would be lost.
        m_storage.setSecureStorageRun(run);
        m_storage.setIsFirstRun();
    }

    QTemporaryDir m_folder;
    vorna::JsonFileStore &m_store = GetSetStorage::openStore(m_folder.path());
    GetSetStorage m_storage;
    vorna::test::FakeClock m_clock;
    FakeSecureStore m_secure;
    SecureStorage m_secureStorage;
};

// An empty key-value store reads as run_0 with the first-run flag true. The first token read has
// to delete the run_0 tokens, switch to the run named after the clock and turn the flag off.
TEST_F(SecureStorageTest, AFreshInstallationStartsInANewRunAndLeavesNothingOfAnEarlierOne)
{
    // Values an earlier installation left in the platform store.
    m_secure.values() = {{"run_0_accessToken", "old legacy"},
                         {"run_0_refreshToken", "old refresh"},
                         {"run_0_accessTokenV2", "old v2"},
                         {"run_1700000000000_accessTokenV2", "other run"}};
    EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QString());
    EXPECT_EQ(m_storage.getSecureStorageRun(), QStringLiteral("run_") + now());
    EXPECT_FALSE(m_storage.getIsFirstRun());
    EXPECT_FALSE(m_secure.has(QStringLiteral("run_0_accessToken")));
    EXPECT_FALSE(m_secure.has(QStringLiteral("run_0_refreshToken")));
    EXPECT_FALSE(m_secure.has(QStringLiteral("run_0_accessTokenV2")));
    // The clean-up deletes names of the current run, run_0, so a value of another run stays, out
    // of reach of the getters.
    EXPECT_TRUE(m_secure.has(QStringLiteral("run_1700000000000_accessTokenV2")));
}

TEST_F(SecureStorageTest, AFailingFirstRunCleanUpIsIgnoredAndTheRunStillSwitches)
{
    // The deletes are best effort: their error must not stop the switch, or an earlier
    // installation's token could be served to this one.
    m_secure.failDeletes(true);
    EXPECT_EQ(runTask(m_secureStorage.getAccessToken()), QString());
    EXPECT_EQ(m_storage.getSecureStorageRun(), QStringLiteral("run_") + now());
    EXPECT_FALSE(m_storage.getIsFirstRun());
}

TEST_F(SecureStorageTest, ReadsStartedTogetherOnAFreshInstallationAgreeOnOneRun)
{
    // A QCoro task starts running when it is called, so the first read is already under way when
    // the clock moves. If the second read chose a run of its own, its number would be 3 higher,
    // and a value written under one run would be missing under the other.
    auto first = m_secureStorage.getAccessTokenV2();
    m_clock.advance(std::chrono::milliseconds(3));
    auto second = m_secureStorage.getRefreshTokenV2();
    // Taken before either task is finished, to show that finishing them does not switch the run
    // again.
    const QString run = m_storage.getSecureStorageRun();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(m_storage.getSecureStorageRun(), run);
    // A value written now stays readable.
    runTask(m_secureStorage.setAccessTokenV2(QStringLiteral("signed in")));
    EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QStringLiteral("signed in"));
}

TEST_F(SecureStorageTest, EachTokenIsKeptUnderTheRunAndTheEmptyTextDeletesIt)
{
    settledInstallation(QStringLiteral("run_7"));
    using Setter = QCoro::Task<void> (SecureStorage::*)(QString);
    using Getter = QCoro::Task<QString> (SecureStorage::*)();
    const struct
    {
        const char *name;
        Setter set;
        Getter get;
    } cases[] = {
        {"accessTokenV2", &SecureStorage::setAccessTokenV2, &SecureStorage::getAccessTokenV2},
        {"refreshTokenV2", &SecureStorage::setRefreshTokenV2, &SecureStorage::getRefreshTokenV2},
        {"accessToken", &SecureStorage::setAccessToken, &SecureStorage::getAccessToken},
        {"refreshToken", &SecureStorage::setRefreshToken, &SecureStorage::getRefreshToken},
    };
    for (const auto &testCase : cases) {
        const QString name = QString::fromLatin1(testCase.name);
        runTask((m_secureStorage.*testCase.set)(name + QStringLiteral("-value")));
        EXPECT_EQ(m_secure.value(QStringLiteral("run_7_") + name), name + QStringLiteral("-value"));
        EXPECT_EQ(runTask((m_secureStorage.*testCase.get)()), name + QStringLiteral("-value"));
        runTask((m_secureStorage.*testCase.set)(QString()));
        // Asks the store itself, since the empty text from the getter would not tell a deleted key
        // from one that holds an empty value.
        EXPECT_FALSE(m_secure.has(QStringLiteral("run_7_") + name)) << testCase.name;
        EXPECT_EQ(runTask((m_secureStorage.*testCase.get)()), QString()) << testCase.name;
    }
}

TEST_F(SecureStorageTest, TokensAreReadFromMemoryOnceTheStoreHasThem)
{
    settledInstallation(QStringLiteral("run_7"));
    m_secure.values()["run_7_accessTokenV2"] = "stored";
    EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QStringLiteral("stored"));
    runTask(m_secureStorage.setRefreshTokenV2(QStringLiteral("written")));
    // Taken after one token was read and the other written. Both are now in memory, so the next
    // two reads must leave the count as it is.
    const std::size_t reads = m_secure.channel().callCount("read");
    EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QStringLiteral("stored"));
    EXPECT_EQ(runTask(m_secureStorage.getRefreshTokenV2()), QStringLiteral("written"));
    EXPECT_EQ(m_secure.channel().callCount("read"), reads);

    // A write the store refused is not remembered: the next read asks the store.
    m_secure.failNextWrites({{QStringLiteral("locked"), QStringLiteral("the keyring is locked")}});
    // The write deletes the old key before it fails, so "stored" is gone from the platform store
    // as well. The next read makes one more call and finds nothing.
    EXPECT_THROW(runTask(m_secureStorage.setAccessTokenV2(QStringLiteral("refused"))),
                 vorna::engine::MethodFailure);
    EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QString());
    EXPECT_EQ(m_secure.channel().callCount("read"), reads + 1);

    // A read answered after a write began does not bring back the value it saw.
    m_secure.values()["run_7_accessToken"] = "before";
    // The read starts first and sees "before"; the write starts while the read is unfinished. The
    // read may still give its caller the old value but must not keep it in memory, or the last
    // getAccessToken() would answer "before" although the store holds "after".
    auto reading = m_secureStorage.getAccessToken();
    auto writing = m_secureStorage.setAccessToken(QStringLiteral("after"));
    EXPECT_EQ(runTask(std::move(reading)), QStringLiteral("before"));
    runTask(std::move(writing));
    EXPECT_EQ(runTask(m_secureStorage.getAccessToken()), QStringLiteral("after"));

    // Signing out forgets them with the run.
    m_clock.advance(std::chrono::milliseconds(10));
    runTask(m_secureStorage.clearTokens());
    EXPECT_EQ(runTask(m_secureStorage.getRefreshTokenV2()), QString());
    EXPECT_EQ(runTask(m_secureStorage.getAccessToken()), QString());
}

// A remembered token belongs to one run. rememberedAccessTokenV2() answers at once, without a
// task, and std::nullopt means that nothing is known for the current run.
TEST_F(SecureStorageTest, TheTokenInMemoryFollowsTheRunTheKeyValueStoreHolds)
{
    settledInstallation(QStringLiteral("run_7"));
    m_secure.values()["run_7_accessTokenV2"] = "seven";
    m_secure.values()["run_8_accessTokenV2"] = "eight";
    EXPECT_EQ(m_secureStorage.rememberedAccessTokenV2(), std::nullopt);
    EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QStringLiteral("seven"));
    EXPECT_EQ(m_secureStorage.rememberedAccessTokenV2(), QStringLiteral("seven"));

    // The run changed in the store itself: the old run's token is not served from memory.
    m_storage.setSecureStorageRun(QStringLiteral("run_8"));
    // "seven" was read under run_7 and the key-value store now says run_8, so serving it would
    // hand one session's token to another.
    EXPECT_EQ(m_secureStorage.rememberedAccessTokenV2(), std::nullopt);
    EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QStringLiteral("eight"));

    // Another store, a fresh installation: nothing is known until its first read.
    QTemporaryDir other;
    // Replaces the store that m_secureStorage works on, although that object was built earlier.
    GetSetStorage::openStore(other.path());
    EXPECT_EQ(m_secureStorage.rememberedAccessTokenV2(), std::nullopt);
}

// There is one retry, and only after a duplicate. {duplicate, locked} makes two writes: the first
// failure allows the second write, whose own error reaches the caller. {locked} stops after one
// write.
TEST_F(SecureStorageTest, AWriteFailingWithADuplicateItemIsRetriedOnce)
{
    settledInstallation(QStringLiteral("run_7"));
    const FakeSecureStore::Failure duplicateCode{QStringLiteral("-25299"), QStringLiteral("")};
    // The code is just "error", so the message decides, and its capitals show that the comparison
    // ignores case.
    const FakeSecureStore::Failure exists{QStringLiteral("error"),
                                          QStringLiteral("The item Already Exists in keychain")};
    const FakeSecureStore::Failure duplicate{QStringLiteral("error"),
                                             QStringLiteral("Duplicate entry")};
    const FakeSecureStore::Failure locked{QStringLiteral("locked"),
                                          QStringLiteral("the keyring is locked")};
    const struct
    {
        const char *name;
        // Used up in order, one for each write; when none is left, a write succeeds.
        std::vector<FakeSecureStore::Failure> failures;
        bool succeeds;
        int writes;
    } cases[] = {
        {"no failure", {}, true, 1},
        {"duplicate by code", {duplicateCode}, true, 2},
        {"duplicate by 'already exists'", {exists}, true, 2},
        {"duplicate by 'duplicate'", {duplicate}, true, 2},
        {"duplicate twice", {duplicate, duplicateCode}, false, 2},
        {"another error", {locked}, false, 1},
        {"another error after a duplicate", {duplicate, locked}, false, 2},
    };
    for (const auto &testCase : cases) {
        m_secure.values().clear();
        m_secure.failNextWrites(testCase.failures);
        const std::size_t writesBefore = m_secure.channel().callCount("write");
        bool failed = false;
        try {
            runTask(m_secureStorage.setRefreshTokenV2(QStringLiteral("token")));
        } catch (const vorna::engine::MethodFailure &) {
            failed = true;
        }
        EXPECT_EQ(!failed, testCase.succeeds) << testCase.name;
        EXPECT_EQ(m_secure.channel().callCount("write") - writesBefore,
                  std::size_t(testCase.writes))
            << testCase.name;
        EXPECT_EQ(m_secure.has(QStringLiteral("run_7_refreshTokenV2")), testCase.succeeds)
            << testCase.name;
        m_secure.failNextWrites({});
    }
}

TEST_F(SecureStorageTest, AWriteDeletesTheKeyFirstAndIgnoresAFailingDelete)
{
    settledInstallation(QStringLiteral("run_7"));
    m_secure.failDeletes(true);
    // Succeeds although the delete before it fails: removing the key only prepares the write, and
    // the write's own result counts.
    runTask(m_secureStorage.setAccessTokenV2(QStringLiteral("a")));
    EXPECT_EQ(m_secure.value(QStringLiteral("run_7_accessTokenV2")), QStringLiteral("a"));
    const auto &calls = m_secure.channel().calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].method, QStringLiteral("delete"));
    EXPECT_EQ(calls.back().method, QStringLiteral("write"));
    // Deleting through the empty text reports its failure.
    EXPECT_THROW(runTask(m_secureStorage.setAccessTokenV2(QString())),
                 vorna::engine::MethodFailure);
}

TEST_F(SecureStorageTest, ClearTokensEmptiesTheCachesAndLeavesEveryTokenUnreachable)
{
    settledInstallation(QStringLiteral("run_7"));
    CountingCache memory;
    CountingCache disk(true);  // a failing cache does not keep the session alive
    // The caches are registered by address, so they must live until clearTokens() is done. memory
    // is registered twice and still cleared once.
    m_secureStorage.registerSessionCache(&memory);
    m_secureStorage.registerSessionCache(&disk);
    m_secureStorage.registerSessionCache(&memory);
    runTask(m_secureStorage.setAccessTokenV2(QStringLiteral("a2")));
    runTask(m_secureStorage.setRefreshTokenV2(QStringLiteral("r2")));
    runTask(m_secureStorage.setAccessToken(QStringLiteral("a1")));
    runTask(m_secureStorage.stashTokens(QStringLiteral("sa"), QStringLiteral("sr")));
    runTask(m_secureStorage.setExtraCredentials(QStringLiteral("[]")));
    m_secure.values()["appLockPin"] = "1234";  // outside the run scheme
    m_clock.advance(std::chrono::milliseconds(10));

    runTask(m_secureStorage.clearTokens());

    EXPECT_EQ(memory.clears, 1);
    // This cache counted the call and then threw "disk full"; clearTokens() has to carry on and
    // switch the run.
    EXPECT_EQ(disk.clears, 1);
    EXPECT_EQ(m_storage.getSecureStorageRun(), QStringLiteral("run_") + now());
    EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QString());
    EXPECT_EQ(runTask(m_secureStorage.getRefreshTokenV2()), QString());
    EXPECT_EQ(runTask(m_secureStorage.getAccessToken()), QString());
    EXPECT_EQ(runTask(m_secureStorage.readStashedTokens()), std::pair(QString(), QString()));
    EXPECT_EQ(runTask(m_secureStorage.getExtraCredentials()), QString());
    // The old run's values are gone from the platform store too; other entries stay.
    EXPECT_EQ(m_secure.values().size(), 1u);
    EXPECT_EQ(m_secure.value(QStringLiteral("appLockPin")), QStringLiteral("1234"));
}

// A sign-out within the millisecond of the run, or after the clock was set back, still
// leaves the session's tokens behind: the next run takes the number after the current one.
TEST_F(SecureStorageTest, ClearTokensWithinTheRunsMillisecondOrAfterTheClockWentBackEndsTheRun)
{
    struct Case
    {
        const char *name;
        // With the clock at 1000 and runAhead at 5000, the current run is run_6000 and the next
        // must be run_6001. Going by the clock would give run_1000, a number that an earlier run
        // may have had.
        qint64 runAhead;  // the current run's milliseconds after the clock's
    };
    for (const Case c : {Case{"the same millisecond", 0}, Case{"the clock set back", 5000}}) {
        SCOPED_TRACE(c.name);
        const qint64 last = m_clock.now().toMSecsSinceEpoch() + c.runAhead;
        const QString run = QStringLiteral("run_") + QString::number(last);
        settledInstallation(run);
        runTask(m_secureStorage.setAccessTokenV2(QStringLiteral("a2")));
        runTask(m_secureStorage.clearTokens());
        EXPECT_EQ(m_storage.getSecureStorageRun(), QStringLiteral("run_") + QString::number(last + 1));
        EXPECT_EQ(runTask(m_secureStorage.getAccessTokenV2()), QString());
        EXPECT_FALSE(m_secure.has(run + QStringLiteral("_accessTokenV2")));
    }
}

TEST_F(SecureStorageTest, StashedTokensAreWrittenEvenWhenEmptyAndReadAsAPair)
{
    settledInstallation(QStringLiteral("run_7"));
    EXPECT_EQ(runTask(m_secureStorage.readStashedTokens()), std::pair(QString(), QString()));
    runTask(m_secureStorage.stashTokens(QStringLiteral("admin-access"), QString()));
    EXPECT_EQ(runTask(m_secureStorage.readStashedTokens()),
              std::pair(QStringLiteral("admin-access"), QString()));
    // Unlike the token setters, stashTokens() stores the empty text instead of deleting the key.
    // The pair above reads the same either way, so the key itself is checked.
    EXPECT_TRUE(m_secure.has(QStringLiteral("run_7_stashedRefreshTokenV2")));
}

TEST_F(SecureStorageTest, SavedCredentialsLeftInTheKeyValueStoreMoveToTheSecureStoreOnce)
{
    settledInstallation(QStringLiteral("run_7"));
    const QString saved = QStringLiteral(R"([{"label":"API","value":"k-1"}])");
    // Plants the credentials in the plain key-value store, under a name without a run. The first
    // read has to copy them to the secure store, remove them here and still return them.
    m_storage.setItem(QStringLiteral("extraCredentials"), saved);
    EXPECT_EQ(runTask(m_secureStorage.getExtraCredentials()), saved);
    EXPECT_EQ(m_secure.value(QStringLiteral("run_7_extraCredentials")), saved);
    EXPECT_FALSE(m_store.contains(QStringLiteral("extraCredentials")));
    const std::size_t writes = m_secure.channel().callCount("write");
    // With the plain copy gone there is nothing left to move, so this read answers without another
    // write.
    EXPECT_EQ(runTask(m_secureStorage.getExtraCredentials()), saved);
    EXPECT_EQ(m_secure.channel().callCount("write"), writes);
}

TEST_F(SecureStorageTest, PlatformErrorsOnReadReachTheCaller)
{
    settledInstallation(QStringLiteral("run_7"));
    // Replaces the fake's answer to "read" with an error. Turning it into the empty text would
    // make a locked store look like one without a token.
    m_secure.channel().on(QStringLiteral("read"),
                          [](const nlohmann::ordered_json &) -> nlohmann::ordered_json {
                              throw vorna::engine::MethodFailure::error(QStringLiteral("locked"),
                                                                        QStringLiteral("no"));
                          });
    EXPECT_THROW(runTask(m_secureStorage.getAccessTokenV2()), vorna::engine::MethodFailure);
}

}  // namespace
