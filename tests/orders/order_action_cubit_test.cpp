// The shared order action holder over the real repository and the fake server.
#include "features/order/api/order_action_cubit.h"

#include "core/notifications/order_change_signal.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Records what listeners of the cubit hear, for a user who is already signed in. One subscription
// fills both vectors on each state, so an entry of m_ticksSeen belongs to the state at the same
// index of m_seen as long as a test clears both together.
class OrderActionCubitTest : public AppFixture
{
protected:
    OrderActionCubitTest()
    {
        // The expiry is counted in seconds from m_clock, so the token has an hour left by the
        // fixture's own clock.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        m_subscription = m_cubit.listen([this](const OrderActionState &state) {
            m_seen.push_back(state);
            // Reading the tick inside the callback fixes the order of events: it shows whether the
            // change was already announced when this state arrived.
            m_ticksSeen.push_back(OrderChangeSignal::tick().value());
        });
    }

    // Members are destroyed in reverse order, so the subscription ends before the cubit it listens
    // to.
    OrderActionCubit m_cubit;
    Subscription m_subscription;
    std::vector<OrderActionState> m_seen;
    std::vector<int> m_ticksSeen;
};

TEST_F(OrderActionCubitTest, EachSuccessAnnouncesOneChangeBeforeListenersHearOfIt)
{
    // One handler answers all four actions with the same cancelled order. A success of markPaid or
    // rate must therefore show the status from the answer, not one derived from the action.
    m_server.onPathPrefix("POST", "/v2/orders/o1", [](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"_id": "o1", "status": "cancelled"})");
    });
    const struct
    {
        const char *name;
        // A function is stored rather than a task, because a QCoro task starts as soon as it is
        // created; this way each operation starts on its own row.
        std::function<QCoro::Task<void>(OrderActionCubit &)> call;
        const char *path;
        const char *body;
    } cases[] = {
        {"transition",
         [](OrderActionCubit &c) {
             return c.transition(QStringLiteral("o1"),
                                 {.to = QStringLiteral("cancelled"),
                                  .reasonCode = QStringLiteral("changed_mind"),
                                  .note = QString()},
                                 7);
         },
         "/v2/orders/o1/transition", R"({"to":"cancelled","reasonCode":"changed_mind","note":""})"},
        {"markPaid", [](OrderActionCubit &c) { return c.markPaid(QStringLiteral("o1"), 7); },
         "/v2/orders/o1/mark-paid", "{}"},
        {"reportIssue",
         [](OrderActionCubit &c) {
             // The two absent values leave no key in the expected body, while the empty note of
             // transition and the empty comment of rate are sent as "".
             return c.reportIssue(QStringLiteral("o1"), std::nullopt, std::nullopt,
                                  QStringLiteral("cash_shortage"), 7);
         },
         "/v2/orders/o1/issue", R"({"type":"cash_shortage"})"},
        {"rate", [](OrderActionCubit &c) { return c.rate(QStringLiteral("o1"), QString(), 5, 7); },
         "/v2/orders/o1/rate", R"({"stars":5,"comment":""})"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        m_seen.clear();
        m_ticksSeen.clear();
        // The tick is static and keeps counting from row to row, so only the difference to this
        // value means anything.
        const int before = OrderChangeSignal::tick().value();
        runTask(testCase.call(m_cubit));
        EXPECT_EQ(OrderChangeSignal::tick().value(), before + 1);
        ASSERT_EQ(m_seen.size(), 2u);
        EXPECT_TRUE(m_seen[0].is<OrderActionLoading>());
        // With a tick of 3 before the call, Loading must see 3 and Success 4: the announcement
        // falls between the two states, so a listener reacting to Success finds the change already
        // announced.
        EXPECT_EQ(m_ticksSeen[0], before);
        ASSERT_TRUE(m_seen[1].is<OrderActionSuccess>());
        EXPECT_EQ(m_ticksSeen[1], before + 1);
        EXPECT_EQ(m_seen[1].as<OrderActionSuccess>()->order.status, OrderStatus::cancelled);
        EXPECT_EQ(m_seen[1].orderId, u"o1");
        // The 7 given to each call comes back untouched, which lets a listener recognise its own
        // operation.
        EXPECT_EQ(m_seen[1].origin, 7u);
        EXPECT_EQ(m_server.requests().last().path, testCase.path);
        EXPECT_EQ(m_server.requests().last().body, testCase.body);
    }
}

TEST_F(OrderActionCubitTest, FailuresEndInTheErrorStateWithTheirCodeAndAnnounceNothing)
{
    // Three ways to fail: the server's code is passed on, a lost connection becomes networkError,
    // and a 200 whose qty is a string gives the parser's message as the code.
    const struct
    {
        const char *name;
        ScriptedResponse response;
        const char *code;
    } cases[] = {
        {"server code",
         ScriptedResponse::json(409, R"({"error": {"code": "orderInvalidTransition"}})"),
         "orderInvalidTransition"},
        {"no connection", ScriptedResponse::dropped(), "networkError"},
        {"answer not an order", ScriptedResponse::json(200, R"({"lines": [{"qty": "5"}]})"),
         "malformed field: qty"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The rows share one path, so each registration has to take the place of the one before.
        m_server.on("POST", "/v2/orders/o2/rate", testCase.response);
        m_seen.clear();
        const int before = OrderChangeSignal::tick().value();
        const OrderActionOrigin origin = OrderActionCubit::newOrigin();
        runTask(m_cubit.rate(QStringLiteral("o2"), QStringLiteral("ok"), 3, origin));
        // A failure must leave the tick alone, or other listeners would refresh for a change that
        // did not happen.
        EXPECT_EQ(OrderChangeSignal::tick().value(), before);
        ASSERT_EQ(m_seen.size(), 2u);
        ASSERT_TRUE(m_seen[1].is<OrderActionError>());
        EXPECT_EQ(m_seen[1].as<OrderActionError>()->errorCode, QString::fromUtf8(testCase.code));
        EXPECT_EQ(m_seen[1].orderId, u"o2");
        EXPECT_EQ(m_seen[1].origin, origin);
    }
}

// A press on an order, or on an agent's cash, whose operation still runs does nothing:
// neither a state nor a request. Other orders go on meanwhile; once it ends, the next runs.
TEST_F(OrderActionCubitTest, AnOperationOnAnOrderWhoseOperationRunsDoesNothing)
{
    // The answer echoes the order id of the path: "/v2/orders/o1/transition" splits into "", "v2",
    // "orders", "o1", "transition", so index 3 is the id.
    m_server.onPathPrefix("POST", "/v2/orders/", [](const RecordedRequest &request) {
        return ScriptedResponse::json(
            200, ordered_json{{"_id", request.path.split('/')[3]}}.dump().c_str());
    });
    m_server.on("POST", "/v2/dealers/d1/cash/settlements", ScriptedResponse::json(200, "{}"));
    // Held answers keep these two operations running until releaseHeld(), which is what gives the
    // repeated presses something to collide with.
    m_server.hold("POST", "/v2/orders/o1/transition");
    m_server.hold("POST", "/v2/dealers/d1/cash/settlements");
    const OrderV2Repository::Transition accept{.to = QStringLiteral("accepted")};
    const auto settle = [this] {
        return m_cubit.settleCash(QStringLiteral("u7"), 500, QStringLiteral("d1"),
                                  QStringLiteral("settle:u7:500:2026-12-15:500"));
    };
    // launch() does not wait for the end; runTask() here would wait for an answer that is still
    // held. The markPaid below shows that a different action on the same order is refused too.
    launch(m_cubit.transition(QStringLiteral("o1"), accept));
    launch(m_cubit.transition(QStringLiteral("o1"), accept));
    launch(m_cubit.markPaid(QStringLiteral("o1")));
    launch(settle());
    launch(settle());
    // The path of o2 is not held, so this one finishes while o1 and the cash still wait.
    runTask(m_cubit.transition(QStringLiteral("o2"), accept));
    ASSERT_TRUE(waitUntil([this] {
        return m_server.requestCount("POST", "/v2/orders/o1/transition") == 1 &&
               m_server.requestCount("POST", "/v2/dealers/d1/cash/settlements") == 1;
    }));
    EXPECT_EQ(m_seen.size(), 4u);  // loading of o1, of the cash and of o2; o2's success
    m_server.releaseHeld();
    // Waits for all five launched tasks, including the three that did nothing.
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    // Only the successes of o1 and of the cash are added to the four states; the refused presses
    // leave no trace even after the release.
    EXPECT_EQ(m_seen.size(), 6u);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders/o1/mark-paid"), 0);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders/o2/transition"), 1);

    // The refused markPaid was dropped and not queued, as the zero count above shows. Called again
    // after the transition ended, it goes out.
    runTask(m_cubit.markPaid(QStringLiteral("o1")));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders/o1/mark-paid"), 1);
    runTask(settle());
    EXPECT_EQ(m_server.requestCount("POST", "/v2/dealers/d1/cash/settlements"), 2);
}

// Equal states must not be merged: each run gives Loading and Success, four in all, though both
// answers are identical.
TEST_F(OrderActionCubitTest, TheSameOutcomeTwiceReachesListenersTwice)
{
    m_server.on("POST", "/v2/orders/o1/mark-paid", ScriptedResponse::json(200, R"({"_id": "o1"})"));
    runTask(m_cubit.markPaid(QStringLiteral("o1")));
    runTask(m_cubit.markPaid(QStringLiteral("o1")));
    EXPECT_EQ(m_seen.size(), 4u);
    EXPECT_NE(OrderActionCubit::newOrigin(), 0u);
}

}  // namespace
}  // namespace vorna::test
