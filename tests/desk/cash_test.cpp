// Cash positions and hand-overs: the repository, the two holders, settleCash on the shared
// order action holder and the desk's settlement keys.
#include "features/desk/presentation/cubit/cash_unsettled_cubit.h"
#include "features/desk/presentation/cubit/my_cash_position_cubit.h"
#include "features/desk/presentation/views/settlement_attempts.h"
#include "features/order/api/order_action_cubit.h"

#include "core/notifications/order_change_signal.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

// Drives cash positions and hand-overs through the real holders against scripted server answers.
// The fixture signs in first with a token that runs out one hour after the test clock's present.
// The tests then run one request at a time and read the holder's state after it, so the order of
// answers in a script has to match the order of calls. The settlement key tests stand apart from
// the server: they feed figures and times straight into the key store and compare the resulting
// strings.
class CashTest : public AppFixture
{
protected:
    CashTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
};

TEST_F(CashTest, UnsettledAgentsAndOutstandingOnesIncludingNegative)
{
    // The answers are used up in order, one per request: the load takes the 200, the first refresh
    // the 500, the second refresh the empty object. The items cover loose input: a phone but no
    // name, a numeric id, and an amount with a fraction.
    m_server.onSequence("GET", "/v2/dealers/d1/cash/unsettled",
                        {ScriptedResponse::json(200, R"({"items": [
            {"agentUserId": "u7", "name": "Ram", "unsettled": 500, "trips": 2, "collected": 900},
            {"agentUserId": "u8", "phone": "9812345678", "unsettled": 0},
            {"agentUserId": 9, "unsettled": -200.7}]})"),
                         ScriptedResponse::json(500, R"({"error": {"code": "boom"}})"),
                         ScriptedResponse::json(200, R"({})")});
    CashUnsettledCubit cubit;
    runTask(cubit.loading(QStringLiteral("d1")));
    const auto *loaded = std::get_if<CashUnsettledLoaded>(&cubit.state());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->items.size(), 3u);
    EXPECT_EQ(loaded->items[1].displayName(), u"9812345678");
    // The id arrives as the JSON number 9 and is kept as text.
    EXPECT_EQ(loaded->items[2].agentUserId, u"9");
    // Zero balances drop out while negative ones stay: of 500, 0 and -200 two remain, in list
    // order, so owing[1] is the third item.
    const auto owing = loaded->outstanding();
    ASSERT_EQ(owing.size(), 2u);
    EXPECT_EQ(owing[0].trips, 2);
    EXPECT_EQ(owing[0].collected, 900);
    // The fraction is cut off toward zero: -200.7 becomes -200, not -201.
    EXPECT_EQ(owing[1].unsettled, -200);
    // A failed refresh keeps the list; an answer without items empties it.
    runTask(cubit.refreshing(QStringLiteral("d1")));
    EXPECT_TRUE(std::holds_alternative<CashUnsettledLoaded>(cubit.state()));
    runTask(cubit.refreshing(QStringLiteral("d1")));
    EXPECT_TRUE(std::get<CashUnsettledLoaded>(cubit.state()).items.empty());
}

TEST_F(CashTest, AnItemThatIsNoObjectOrANumberOfAnotherKindFailsTheLoad)
{
    // One bad item fails the whole load instead of being skipped: first a string among the items,
    // after a well-formed one, then a figure given as the string "5".
    for (const char *body : {R"({"items": [{"agentUserId": "u7"}, "x"]})",
                             R"({"items": [{"agentUserId": "u7", "collected": "5"}]})"}) {
        SCOPED_TRACE(body);
        m_server.on("GET", "/v2/dealers/d1/cash/unsettled", ScriptedResponse::json(200, body));
        // A new holder per body, so the error can't be left over from the previous pass.
        CashUnsettledCubit cubit;
        runTask(cubit.loading(QStringLiteral("d1")));
        EXPECT_TRUE(std::holds_alternative<CashUnsettledError>(cubit.state()));
    }
}

TEST_F(CashTest, MyPositionStaysUnknownUntilAnAnswerAndAFailureKeepsWhatWasShown)
{
    // Five reads in a row: failure, figures, failure, figures without unsettled, and a wrong type.
    // The checks below depend on this order, because each failure is judged against what the read
    // before it showed.
    m_server.onSequence("GET", "/v2/me/cash-position",
                        {ScriptedResponse::json(503, R"({"error": {"code": "down"}})"),
                         ScriptedResponse::json(200, R"({"unsettled": 1250, "collected": 3000})"),
                         ScriptedResponse::json(503, R"({"error": {"code": "down"}})"),
                         ScriptedResponse::json(200, R"({"collected": 3000})"),
                         ScriptedResponse::json(200, R"({"unsettled": "5"})")});
    // Fresh reads: the client keeps GET answers for a while.
    MyCashPositionCubit cubit(CashRepository().fresh());
    // The state is an optional: empty means not known yet, which differs from a position of 0.
    EXPECT_FALSE(cubit.state());
    // A 503 before any answer: unknown, not Rs 0.
    runTask(cubit.loading());
    EXPECT_FALSE(cubit.state());
    runTask(cubit.loading());
    ASSERT_TRUE(cubit.state());
    EXPECT_EQ(cubit.state()->unsettled, 1250);
    runTask(cubit.loading());
    ASSERT_TRUE(cubit.state());
    EXPECT_EQ(cubit.state()->unsettled, 1250);
    // An answer without the figure is nothing owed; one of another kind is no answer.
    runTask(cubit.loading());
    // The shown figure moves from 1250 to 0, so a missing field is taken as a real answer and not
    // as a failure that keeps the old value.
    EXPECT_EQ(cubit.state()->unsettled, 0);
    runTask(cubit.loading());
    EXPECT_EQ(cubit.state()->unsettled, 0);
}

TEST_F(CashTest, SettleCashPostsTheHandOverAndAnnouncesNoOrderChange)
{
    m_server.onSequence(
        "POST", "/v2/dealers/d1/cash/settlements",
        {ScriptedResponse::json(200, R"({"collected": 500, "settled": 500, "unsettled": 0})"),
         ScriptedResponse::json(409, R"({"error": {"code": "settlementConflict"}})")});
    OrderActionCubit cubit;
    std::vector<OrderActionState> seen;
    // Listening starts before the call so that the loading state is caught too. The current state
    // isn't replayed on listening, which is why exactly two states are expected after the first
    // hand-over.
    Subscription subscription =
        cubit.listen([&](const OrderActionState &state) { seen.push_back(state); });
    // The tick is a shared counter, so it's compared with its value before the call and not with a
    // fixed number.
    const int before = OrderChangeSignal::tick().value();
    // The last argument, 3, comes back as the origin of the resulting state, which lets a listener
    // on the shared holder tell whose action ended. The amount keeps its minus sign all the way
    // into the body.
    runTask(cubit.settleCash(QStringLiteral("u7"), -500, QStringLiteral("d1"),
                             QStringLiteral("settle:u7:-500:2026-12-15:ab"), 3));
    EXPECT_EQ(OrderChangeSignal::tick().value(), before);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].is<OrderActionLoading>());
    ASSERT_TRUE(seen[1].is<OrderActionSettled>());
    EXPECT_EQ(seen[1].as<OrderActionSettled>()->idempotencyKey, u"settle:u7:-500:2026-12-15:ab");
    EXPECT_EQ(seen[1].origin, 3u);
    // The dealer id travels in the path alone; the body is compared as exact text, including the
    // order of its fields.
    EXPECT_EQ(
        m_server.requests().last().body,
        R"({"agentUserId":"u7","amount":-500,"idempotencyKey":"settle:u7:-500:2026-12-15:ab"})");
    // The second scripted answer is the 409, and the server's error code reaches the state
    // unchanged.
    runTask(cubit.settleCash(QStringLiteral("u7"), 500, QStringLiteral("d1"), QStringLiteral("k")));
    ASSERT_TRUE(seen.back().is<OrderActionError>());
    EXPECT_EQ(seen.back().as<OrderActionError>()->errorCode, u"settlementConflict");
}

AgentCashPositionModel agentHolding(const char *agentUserId, qint64 unsettled, qint64 collected)
{
    return {.agentUserId = QString::fromLatin1(agentUserId),
            .unsettled = unsettled,
            .collected = collected};
}

// A key is made of agent, amount, UTC date and collected total, and the store hands the same one
// out again while the try is open. Kathmandu is 5:45 ahead of UTC, so 05:30 on 8 March is 23:45 on
// 7 March and the key says 2025-03-07. A try ends when its key is recorded or when a refresh shows
// other figures for that agent; the next key then takes the date of the moment it's asked for.
TEST(SettlementAttemptsTest, AHandOverKeepsItsKeyUntilRecordedOrMadeMootByARefresh)
{
    SettlementAttempts attempts;
    // 05:30 in Kathmandu on 8 March is still 7 March in UTC.
    const QDateTime early(QDate(2025, 3, 8), QTime(5, 30), QTimeZone("Asia/Kathmandu"));
    const QDateTime nextDay = early.addDays(1);
    const AgentCashPositionModel ram = agentHolding("u7", 500, 900);
    const QString first = attempts.keyFor(ram, early);
    EXPECT_EQ(first, u"settle:u7:500:2025-03-07:900");
    EXPECT_EQ(attempts.keyFor(agentHolding("u9", -200, 0), early), u"settle:u9:-200:2025-03-07:0");
    // Not recorded yet: tried again under its key, also once the UTC day turned, while a
    // refresh still shows the same figures.
    attempts.seen({ram});
    EXPECT_EQ(attempts.keyFor(ram, nextDay), first);
    // After more deliveries the same amount is another hand-over.
    EXPECT_EQ(attempts.keyFor(agentHolding("u7", 500, 1400), early),
              u"settle:u7:500:2025-03-07:1400");
    // A refresh that shows other figures (here: the hand-over went through) drops the try.
    attempts.seen({agentHolding("u7", 0, 900)});
    // The same figures as the first try, but that one is gone, so the date is worked out afresh
    // from nextDay: 23:45 UTC on 8 March.
    EXPECT_EQ(attempts.keyFor(ram, nextDay), u"settle:u7:500:2025-03-08:900");
    attempts.recorded(QStringLiteral("settle:u7:500:2025-03-08:900"));
    // Recording dropped the 8 March key. Asking with the earlier time builds a key from 7 March
    // again, which happens to equal the first one; had the try been kept, 2025-03-08 would come
    // back.
    EXPECT_EQ(attempts.keyFor(ram, early), first);
}

}  // namespace
}  // namespace vorna::test
