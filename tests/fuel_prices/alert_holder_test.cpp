// The alert holder's mended rules: the list last loaded stays through reads and failed
// writes, the newest read wins, a lost answer is read back before anything is sent again.
#include "features/subscription/presentation/subscription_cubit.h"

#include "core/bloc/owner.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

namespace vorna::test {
namespace {

constexpr char kOne[] = R"({"subscriptions": [{"_id": "s1", "kind": "noc_price",
                             "scope": {"fuel": "lpg", "nocLocationId": 12}}]})";

class AlertHolderTest : public AppFixture
{
protected:
    AlertHolderTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
};

TEST_F(AlertHolderTest, AFailedWriteKeepsTheListAndItsCode)
{
    m_server.on("GET", "/v2/subscriptions", ScriptedResponse::json(200, kOne));
    SubscriptionCubit cubit;
    runTask(cubit.refresh());
    m_server.on("DELETE", "/v2/subscriptions/s1",
                ScriptedResponse::json(404, R"({"error": {"code": "subscriptionNotFound"}})"));
    QCoro::Task<void> deleting = cubit.unsubscribe(QStringLiteral("s1"));
    EXPECT_TRUE(cubit.busy());
    ASSERT_TRUE(cubit.lastLoaded());
    runTask(std::move(deleting));
    EXPECT_FALSE(cubit.busy());
    EXPECT_EQ(cubit.failureCode(), u"subscriptionNotFound");
    ASSERT_TRUE(cubit.lastLoaded());
    EXPECT_EQ(cubit.lastLoaded()->size(), 1u);
    EXPECT_FALSE(cubit.loaded());
    cubit.clearForLogout();
    EXPECT_FALSE(cubit.lastLoaded());
}

TEST_F(AlertHolderTest, AnAnswerOvertakenByANewerStateIsDropped)
{
    m_server.on("GET", "/v2/subscriptions", ScriptedResponse::json(200, kOne));
    m_server.hold("GET", "/v2/subscriptions");
    SubscriptionCubit cubit;
    QCoro::Task<void> older = cubit.refresh();
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    // The user signs out while the read is in flight: its answer is the last user's.
    cubit.clearForLogout();
    m_server.releaseHeld();
    runTask(std::move(older));
    EXPECT_TRUE(cubit.state().is<SubscriptionInitial>());
    EXPECT_FALSE(cubit.lastLoaded());
}

TEST_F(AlertHolderTest, ALostAnswerIsReadBackAndThePressAgainSendsNothing)
{
    m_server.on("GET", "/v2/subscriptions", ScriptedResponse::json(200, kOne));
    m_server.on("POST", "/v2/subscriptions", ScriptedResponse::json(503, "{}"));
    SubscriptionCubit cubit;
    const nlohmann::ordered_json scope = {{"fuel", "lpg"}, {"nocLocationId", 12}};
    QCoro::Task<void> first = cubit.subscribe(QStringLiteral("noc_price"), scope);
    // The same press while it runs sends nothing.
    runTask(cubit.subscribe(QStringLiteral("noc_price"), scope));
    runTask(std::move(first));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/subscriptions"), 1);
    // The read-back found the alert: it went through.
    ASSERT_TRUE(cubit.loaded());
    EXPECT_EQ(cubit.loaded()->size(), 1u);
}

}  // namespace
}  // namespace vorna::test
