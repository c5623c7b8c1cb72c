// The track holder against the fake server: its pace, back-off, end of polling, pause and the
// share actions, on the fake clock.
#include "features/tracking/presentation/cubit/delivery_track_cubit.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <chrono>
#include <memory>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// Both paths name order o1, the id the fixture gives its cubit, so a change to one needs a change
// to the other.
constexpr const char *kTrackPath = "/v2/orders/o1/track";
constexpr const char *kSharePath = "/v2/orders/o1/track/share";

// trackAnswer("live", 4) gives {"state": "live", "pollSeconds": 4}. Without a second argument the
// pace is 6, and the share test waits exactly that long.
ScriptedResponse trackAnswer(const char *state, int pollSeconds = 6)
{
    return ScriptedResponse::json(200, QByteArray(R"({"state": ")") + state +
                                           R"(", "pollSeconds": )" +
                                           QByteArray::number(pollSeconds) + "}");
}

ScriptedResponse failure(int status, const char *code = "serverError")
{
    return ScriptedResponse::json(status, QByteArray(R"({"error": {"code": ")") + code + R"("}})");
}

// Every emitted state is recorded in m_states, so a test can wait for the nth state and look back
// over the whole run.
class DeliveryTrackCubitTest : public AppFixture
{
protected:
    DeliveryTrackCubitTest()
    {
        // The expiry is counted from the fake clock: 36000 s is ten hours, far beyond the ten
        // minutes that is the longest step here, so no test outlives its token.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 36000}}),
               QStringLiteral("refresh"));
        m_subscription =
            m_cubit->listen([this](const DeliveryTrackState &state) { m_states.push_back(state); });
    }
    int fetches() const { return m_server.requestCount("GET", kTrackPath); }
    // Waits for the fetch under way to end with a state.
    void settle(std::size_t states)
    {
        // The count is a total since the fixture was built, not a number of new states. A failed
        // ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(waitUntil([&] { return m_states.size() >= states; }));
    }
    // The next fetch comes exactly delay after the last one ended.
    void expectNextFetchAfter(std::chrono::milliseconds delay)
    {
        // For 4 s the clock first moves 3999 ms, where no fetch may show, then 1 ms more. The
        // previous fetch must have settled already, or its timer is not yet armed, and the new
        // fetch must emit a state, or settle times out.
        const int before = fetches();
        const std::size_t states = m_states.size();
        m_clock.advance(delay - 1ms);
        QCoreApplication::processEvents();
        EXPECT_EQ(fetches(), before) << delay.count();
        m_clock.advance(1ms);
        settle(states + 1);
        EXPECT_EQ(fetches(), before + 1) << delay.count();
    }
    // Null while another state is shown, the error state included.
    const DeliveryTrackLoaded *loaded() const { return m_cubit->state().as<DeliveryTrackLoaded>(); }

    std::unique_ptr<DeliveryTrackCubit> m_cubit =
        std::make_unique<DeliveryTrackCubit>(QStringLiteral("o1"));
    // Declared before the subscription, so the vector is destroyed after it.
    std::vector<DeliveryTrackState> m_states;
    Subscription m_subscription;
};

TEST_F(DeliveryTrackCubitTest, ALiveTrackIsFetchedAgainAtTheServersPace)
{
    // One answer for each fetch: start takes the first, and the three expected delays take the
    // others.
    m_server.onSequence("GET", kTrackPath,
                        {trackAnswer("live", 4), trackAnswer("live", 4), trackAnswer("idle"),
                         trackAnswer("ended")});
    m_cubit->start();
    settle(1);
    ASSERT_NE(loaded(), nullptr);
    EXPECT_EQ(loaded()->track.pollSeconds, 4);
    expectNextFetchAfter(4s);
    expectNextFetchAfter(4s);
    EXPECT_EQ(loaded()->track.state, TrackState::idle);
    // The idle answer carries the default pollSeconds of 6, yet the next fetch is due after 15 s:
    // an idle track does not follow the server's number.
    expectNextFetchAfter(15s);
    EXPECT_EQ(loaded()->track.state, TrackState::ended);
    m_clock.advance(10min);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), 4);
    // Zero timers shows that polling has ended, not merely slowed beyond the ten minutes.
    EXPECT_EQ(m_clock.pendingTimers(), 0u);
}

TEST_F(DeliveryTrackCubitTest, FailuresBeforeAnyTrackBackOffUpToThirtySeconds)
{
    m_server.on("GET", kTrackPath, failure(500));
    m_cubit->start();
    settle(1);
    ASSERT_TRUE(m_cubit->state().is<DeliveryTrackError>());
    EXPECT_EQ(m_cubit->state().as<DeliveryTrackError>()->code, u"serverError");
    // The delay doubles from 2 s, and what would be 32 s is cut to 30 s. The second 30 s shows
    // that the cap holds.
    for (const auto delay : {2s, 4s, 8s, 16s, 30s, 30s})
        expectNextFetchAfter(delay);
    EXPECT_TRUE(m_cubit->state().is<DeliveryTrackError>());
    // One state from the first failure and one from each of the six retries. No loading state is
    // emitted in between.
    EXPECT_EQ(m_states.size(), 7u);
}

TEST_F(DeliveryTrackCubitTest, AFirst404ShowsItsCodeAndNothingMoreIsFetched)
{
    m_server.on("GET", kTrackPath, failure(404, "trackNotFound"));
    m_cubit->start();
    settle(1);
    ASSERT_TRUE(m_cubit->state().is<DeliveryTrackError>());
    EXPECT_EQ(m_cubit->state().as<DeliveryTrackError>()->code, u"trackNotFound");
    // Five minutes is well past the longest back-off of 30 s, so a retry would have shown.
    m_clock.advance(5min);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), 1);
    // A later resume fetches once again.
    m_cubit->resume();
    settle(2);
    EXPECT_EQ(fetches(), 2);
}

TEST_F(DeliveryTrackCubitTest, AShownTrackReconnectsFromTheThirdFailureAndStopsOn403)
{
    // The expected gaps are 5 s after the live answer, then 2, 4 and 8 s after the three failures,
    // 5 s after the recovery, and none after the 403.
    m_server.onSequence("GET", kTrackPath,
                        {trackAnswer("live", 5), failure(500), failure(503), failure(502),
                         trackAnswer("live", 5), failure(403, "trackingOff")});
    m_cubit->start();
    settle(1);
    expectNextFetchAfter(5s);
    expectNextFetchAfter(2s);
    expectNextFetchAfter(4s);
    std::vector<bool> reconnecting;
    // The unchecked dereference relies on a failure after a shown track staying a
    // DeliveryTrackLoaded, not turning into an error state.
    for (const DeliveryTrackState &state : m_states)
        reconnecting.push_back(state.as<DeliveryTrackLoaded>()->reconnecting);
    EXPECT_EQ(reconnecting, (std::vector<bool>{false, false, false, true}));
    // A success resets the pace to the server's.
    expectNextFetchAfter(8s);
    EXPECT_FALSE(loaded()->reconnecting);
    expectNextFetchAfter(5s);
    // The 403 ends polling but leaves the last track on show, neither replaced by an error nor
    // marked as reconnecting.
    ASSERT_NE(loaded(), nullptr);
    EXPECT_FALSE(loaded()->reconnecting);
    EXPECT_EQ(loaded()->track.state, TrackState::live);
    m_clock.advance(5min);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), 6);
}

TEST_F(DeliveryTrackCubitTest, APauseDuringAFetchArmsNoTimerAndResumeFetchesAtOnce)
{
    m_server.on("GET", kTrackPath, trackAnswer("live", 3));
    // The hold keeps the answer back, so the pause below surely falls inside the fetch.
    m_server.hold("GET", kTrackPath);
    m_cubit->start();
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    m_cubit->pause();
    // A resume of another caller during the fetch does nothing more.
    m_server.releaseHeld();
    // The paused cubit still takes the answer of the fetch under way; what the pause suppresses is
    // the next timer, due after 3 s.
    settle(1);
    EXPECT_NE(loaded(), nullptr);
    m_clock.advance(1min);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), 1);
    m_server.hold("GET", kTrackPath);
    // The clock does not move before the request arrives, so it comes from resume itself and not
    // from a timer.
    m_cubit->resume();
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    m_cubit->resume();
    m_server.releaseHeld();
    settle(2);
    // Gives a second fetch, had the repeated resume queued one, the chance to reach the server
    // before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), 2);
    // Closing with a timer pending: it never fires.
    m_cubit->close();
    m_clock.advance(1min);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), 2);
    EXPECT_EQ(m_clock.pendingTimers(), 0u);
}

TEST_F(DeliveryTrackCubitTest, ShareActionsChangeTheShownTrackOnlyWhenTheyWork)
{
    m_server.on("GET", kTrackPath, failure(404, "trackNotFound"));
    m_server.on("POST", kSharePath, ScriptedResponse::json(200, R"({"url": "https://v.app/t/1"})"));
    m_cubit->start();
    settle(1);
    // No track shown: the link comes back and nothing is emitted.
    EXPECT_EQ(runTask(m_cubit->createShareLink()), QStringLiteral("https://v.app/t/1"));
    EXPECT_EQ(m_states.size(), 1u);

    m_server.on("GET", kTrackPath, trackAnswer("live"));
    // The 404 ended polling, so the new answer is not fetched without this resume.
    m_cubit->resume();
    settle(2);
    // The live answer has no share flag, which reads as false.
    EXPECT_FALSE(loaded()->track.shareEnabled);
    EXPECT_EQ(runTask(m_cubit->createShareLink()), QStringLiteral("https://v.app/t/1"));
    EXPECT_TRUE(loaded()->track.shareEnabled);
    EXPECT_EQ(loaded()->shareUrl, QStringLiteral("https://v.app/t/1"));
    // The link stays across polls; the server's flag rules the track.
    expectNextFetchAfter(6s);
    EXPECT_EQ(loaded()->shareUrl, QStringLiteral("https://v.app/t/1"));

    m_server.on("DELETE", kSharePath, failure(500));
    // A failed stop must neither emit nor clear the link, hence both the count and the link are
    // compared.
    const std::size_t before = m_states.size();
    EXPECT_FALSE(runTask(m_cubit->stopSharing()));
    EXPECT_EQ(m_states.size(), before);
    EXPECT_EQ(loaded()->shareUrl, QStringLiteral("https://v.app/t/1"));
    m_server.on("DELETE", kSharePath, ScriptedResponse::json(200, "{}"));
    // The status is 200 but the body has no url, which sets up the last check.
    m_server.on("POST", kSharePath, ScriptedResponse::json(200, R"({"ok": true})"));
    EXPECT_TRUE(runTask(m_cubit->stopSharing()));
    EXPECT_EQ(loaded()->shareUrl, std::nullopt);
    EXPECT_FALSE(loaded()->track.shareEnabled);
    // An answer without a link is a failed share, never an empty link.
    EXPECT_EQ(runTask(m_cubit->createShareLink()), std::nullopt);
    m_cubit->close();
}

}  // namespace
}  // namespace vorna::test
