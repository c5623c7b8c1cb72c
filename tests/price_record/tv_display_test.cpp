// The shop's TV: the record, the code's normalisation, the link with its settling wait on
// the app's clock, and the removal.
#include "features/tv_display/presentation/tv_display_cubit.h"

#include "app_fixture.h"
#include "run_task.h"
#include "same_json.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// The dealer id d1 in this path is the one the cubits below are built with, so scripts and request
// counts meet the same address.
constexpr char kPath[] = "/v2/dealers/d1/tv-displays";
constexpr char kOneTv[] = R"({"items": [{"id": "tv1", "platform": "apple_tv", "deviceName": "",
    "lastSeenAt": "2026-01-01T00:00:00Z"}]})";

// Signs a user in before each test, as the cubits are built without a session of their own.
class TvDisplayTest : public AppFixture
{
protected:
    TvDisplayTest()
    {
        // The expiry is counted from the fake clock, an hour ahead in seconds, so the six-second
        // advances below stay inside the token's life.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    // Lets a link's answer land, then ends its settling wait.
    void settleLink()
    {
        // The request has to be counted first, because only a link that has been sent can go on to
        // its settling timer. A failed assertion here leaves the helper, not the test that called
        // it.
        ASSERT_TRUE(waitUntil([this] { return m_server.requestCount("POST", kPath) == 1; }));
        ASSERT_TRUE(waitUntil([this] { return m_clock.pendingTimers() == 1; }));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        m_clock.advance(TvDisplayCubit::kLinkSettle);
    }
    // Keeps every state the holder announces.
    void follow(TvDisplayCubit &cubit)
    {
        m_follow = cubit.listen([this](const TvDisplayState &state) { m_seen.push_back(state); });
    }
    std::vector<TvDisplayState> m_seen;
    // Declared after m_seen and so destroyed before it, as the callback writes into that vector.
    Subscription m_follow;
};

TEST_F(TvDisplayTest, TheRecordReadsItsFieldsAndABadElementFailsTheList)
{
    // A null platform, a missing name and an unreadable date each fall back to a value instead of
    // failing the record.
    const TvDisplayModel tv = TvDisplayModel::fromMap(ordered_json::parse(
        R"({"id": "a", "platform": null, "lastSeenAt": "not a date"})"));
    EXPECT_EQ(tv.platform, u"other");
    EXPECT_TRUE(tv.deviceName.isEmpty());
    EXPECT_FALSE(tv.lastSeenAt);
    // In turn: a missing id, a numeric id, an element that is no object, and a numeric name. A
    // fresh cubit for each keeps an earlier error from passing for a new one.
    for (const char *bad : {R"({"items": [{"platform": "apple_tv"}]})", R"({"items": [{"id": 4}]})",
                            R"({"items": ["tv"]})", R"({"items": [{"id": "a", "deviceName": 3}]})"}) {
        SCOPED_TRACE(bad);
        m_server.on("GET", kPath, ScriptedResponse::json(200, bad));
        TvDisplayCubit cubit(QStringLiteral("d1"));
        runTask(cubit.load());
        EXPECT_FALSE(cubit.state().loading);
        EXPECT_TRUE(cubit.state().errorCode);
    }
    // An object without items counts as an empty list, not as an error.
    m_server.on("GET", kPath, ScriptedResponse::json(200, "{}"));
    TvDisplayCubit cubit(QStringLiteral("d1"));
    runTask(cubit.load());
    EXPECT_TRUE(cubit.state().displays.empty());
    EXPECT_FALSE(cubit.state().errorCode);
}

TEST_F(TvDisplayTest, ACodeIsSentNormalisedAndTheListIsReadSixSecondsLater)
{
    m_server.on("POST", kPath, ScriptedResponse::json(200, "{}"));
    m_server.on("GET", kPath, ScriptedResponse::json(200, kOneTv));
    TvDisplayCubit cubit(QStringLiteral("d1"));
    runTask(cubit.load());
    // A QCoro task starts running when it is called, so linking is already visible before anything
    // waits for it.
    QCoro::Task<void> link = cubit.link(QStringLiteral("ab12-cd"));
    EXPECT_TRUE(cubit.state().linking);
    ASSERT_TRUE(waitUntil([this] { return m_server.requestCount("POST", kPath) == 1; }));
    // The answer lands and the settling wait is the one timer left.
    ASSERT_TRUE(waitUntil([this] { return m_clock.pendingTimers() == 1; }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // The last request is still the POST, since the list is not read again until the wait ends.
    // The hyphen is gone and the letters are upper case.
    EXPECT_TRUE(sameJson(ordered_json::parse(m_server.requests().back().body.toStdString()),
                         ordered_json::parse(R"({"code":"AB12CD"})")));
    // The load above has already read the list once, so the count is compared with this baseline.
    // The advances of 5999 and 1 ms pin the wait to exactly 6000 ms.
    const int readsBefore = m_server.requestCount("GET", kPath);
    m_clock.advance(std::chrono::milliseconds(5999));
    EXPECT_EQ(m_server.requestCount("GET", kPath), readsBefore);
    m_clock.advance(std::chrono::milliseconds(1));
    runTask(std::move(link));
    EXPECT_EQ(m_server.requestCount("GET", kPath), readsBefore + 1);
    EXPECT_TRUE(cubit.state().justLinked);
    EXPECT_FALSE(cubit.state().linking);
    EXPECT_EQ(cubit.state().displays.size(), 1u);
}

TEST_F(TvDisplayTest, ALinkWhoseReadFailsIsStillLinked)
{
    m_server.on("POST", kPath, ScriptedResponse::json(200, "{}"));
    m_server.on("GET", kPath, ScriptedResponse::json(500, "{}"));
    TvDisplayCubit cubit(QStringLiteral("d1"));
    QCoro::Task<void> link = cubit.link(QStringLiteral("AB12CD"));
    settleLink();
    runTask(std::move(link));
    EXPECT_TRUE(cubit.state().justLinked);
    EXPECT_FALSE(cubit.state().linkErrorCode);
    EXPECT_TRUE(cubit.state().refreshErrorCode);
}

TEST_F(TvDisplayTest, EveryInvalidCodeIsAStateOfItsOwnAndSendsNothing)
{
    TvDisplayCubit cubit(QStringLiteral("d1"));
    follow(cubit);
    // The first text comes twice on purpose: an equal error must still be announced again. Without
    // its hyphen it has five characters, the next has seven, the last none.
    for (const char *text : {"ab-12c", "ab-12c", "ABCDEFG", ""}) {
        SCOPED_TRACE(text);
        const std::size_t before = m_seen.size();
        runTask(cubit.link(QString::fromLatin1(text)));
        ASSERT_EQ(m_seen.size(), before + 1);
        EXPECT_EQ(m_seen.back().linkErrorCode, u"tvCodeInvalid");
    }
    EXPECT_EQ(m_server.requestCount("POST", kPath), 0);
    // A well-formed code does go out, and the server's refusal lands in the same field as the
    // local check.
    m_server.on("POST", kPath,
                ScriptedResponse::json(404, R"({"error": {"code": "tvCodeInvalid"}})"));
    runTask(cubit.link(QStringLiteral("ZZ99ZZ")));
    EXPECT_EQ(cubit.state().linkErrorCode, u"tvCodeInvalid");
    EXPECT_FALSE(cubit.state().linking);
}

TEST_F(TvDisplayTest, ARemovalTakesTheTvOffAndAFailedOneSaysSo)
{
    m_server.on("GET", kPath, ScriptedResponse::json(200, kOneTv));
    TvDisplayCubit cubit(QStringLiteral("d1"));
    runTask(cubit.load());
    m_server.on("POST", "/v2/dealers/d1/tv-displays/tv1/revoke",
                ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    runTask(cubit.revoke(QStringLiteral("tv1")));
    EXPECT_EQ(cubit.state().removeErrorCode, u"forbidden");
    EXPECT_EQ(cubit.state().displays.size(), 1u);
    // Scripting the path again replaces the refusal, and the success must also clear the earlier
    // error.
    m_server.on("POST", "/v2/dealers/d1/tv-displays/tv1/revoke",
                ScriptedResponse::json(200, "{}"));
    runTask(cubit.revoke(QStringLiteral("tv1")));
    EXPECT_TRUE(cubit.state().displays.empty());
    EXPECT_FALSE(cubit.state().removeErrorCode);
}

TEST_F(TvDisplayTest, WithoutADealerNothingIsAsked)
{
    // An empty dealer id ends each call at once. The link must not start its settling wait either,
    // since nothing here advances the clock.
    TvDisplayCubit cubit(QString{});
    runTask(cubit.load());
    runTask(cubit.link(QStringLiteral("AB12CD")));
    runTask(cubit.revoke(QStringLiteral("tv1")));
    EXPECT_TRUE(m_server.requests().isEmpty());
}

}  // namespace
}  // namespace vorna::test
