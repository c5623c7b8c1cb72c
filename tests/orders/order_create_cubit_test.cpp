// The order creation holder over the real repository and the fake server.
#include "features/ordering/presentation/cubit/order_create_cubit.h"

#include "features/order/api/order_create_request.h"

#include "core/bloc/owner.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds the server's error envelope with a fixed message. Without details the key is absent,
// while an empty array is still written; the price change rows depend on that difference.
QByteArray errorBody(const char *code, std::optional<ordered_json> details = std::nullopt)
{
    ordered_json error = {{"code", code}, {"message", "m"}};
    if (details)
        error["details"] = *details;
    // The temporary string lives until the end of the return expression, long enough for
    // QByteArray to copy its characters.
    return ordered_json{{"error", error}}.dump().c_str();
}

// Drives the creation cubit for a signed-in user and keeps its states in m_seen in the order they
// were emitted. The helpers run one operation to its end, so a test can check the states right
// after the call; a quote that must stay in flight is launched directly instead.
class OrderCreateCubitTest : public AppFixture
{
protected:
    OrderCreateCubitTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        m_subscription =
            m_cubit.listen([this](const OrderCreateState &state) { m_seen.push_back(state); });
    }

    // Only the quantity varies, which is enough for a scripted handler to tell one quote from
    // another.
    void quote(int qty = 1)
    {
        runTask(m_cubit.fetchQuote({OrderLineModel{.kind = "refill_exchange", .qty = qty}}, false,
                                   27.7, 85.3));
    }
    // The request carries no lines: the outcome is decided by the scripted answer, so the tests
    // that use this helper look only at how that answer is turned into a state.
    void submit()
    {
        OrderCreateRequest request{.expectedTotal = 1600, .lat = 27.7, .lng = 85.3};
        runTask(m_cubit.submit(std::move(request)));
    }

    OrderCreateCubit m_cubit;
    Subscription m_subscription;
    std::vector<OrderCreateState> m_seen;
};

TEST_F(OrderCreateCubitTest, QuotesEmitEveryAnswerAndFailuresAsCodes)
{
    // The grand total of 1650 differs from the line total of 1600, so the check below shows which
    // of the two was read.
    const char *quoteBody = R"({"dealer":{"id":"d1","displayName":"Everest"},
        "lines":[{"kind":"refill_exchange","qty":1,"lineTotal":1600}],"totals":{"grandTotal":1650}})";
    m_server.on("POST", "/v2/orders/quote", ScriptedResponse::json(200, quoteBody));
    quote();
    quote();
    // The second quote is answered exactly like the first and must still give its own Loading and
    // Ready, two states per call.
    ASSERT_EQ(m_seen.size(), 4u);
    EXPECT_TRUE(m_seen[0].is<OrderCreateQuoteLoading>());
    ASSERT_TRUE(m_seen[3].is<OrderCreateQuoteReady>());
    EXPECT_EQ(quoteOf(m_seen[3])->totals.grandTotal, 1650);
    EXPECT_EQ(quoteOf(m_seen[3])->dealerId, u"d1");
    // The body is compared as text, so the order of the keys counts, and line fields that were not
    // set must leave no key.
    EXPECT_EQ(m_server.requests()[0].body,
              R"({"lat":27.7,"lng":85.3,"lines":[{"kind":"refill_exchange","qty":1}]})");

    m_server.on("POST", "/v2/orders/quote", ScriptedResponse::dropped());
    quote();
    ASSERT_TRUE(m_cubit.state().is<OrderCreateQuoteError>());
    EXPECT_EQ(m_cubit.state().as<OrderCreateQuoteError>()->code, u"networkError");
}

TEST_F(OrderCreateCubitTest, AnAnswerToASupersededQuoteIsDropped)
{
    // The quote for two is answered 150 ms late with 3200, others at once with 4800. The older
    // answer thus arrives after the newer one, the order in which it could overwrite the state.
    m_server.onRequest("POST", "/v2/orders/quote", [](const RecordedRequest &request) {
        const bool two = request.body.contains(R"("qty":2)");
        ScriptedResponse response = ScriptedResponse::json(
            200, ordered_json{{"totals", {{"grandTotal", two ? 3200 : 4800}}}}.dump().c_str());
        if (two)
            response.delay = std::chrono::milliseconds(150);
        return response;
    });
    // Taken before the launch, so the waits below end when the tasks started here are done,
    // whatever was running earlier.
    const std::size_t before = launchedRunning();
    launch(m_cubit.fetchQuote({OrderLineModel{.kind = "refill_exchange", .qty = 2}}, false, 1, 1));
    quote(3);
    // Without this wait the check would run before the late answer arrived and would prove nothing
    // about dropping it.
    ASSERT_TRUE(waitUntil([before] { return launchedRunning() == before; }));
    ASSERT_TRUE(m_cubit.state().is<OrderCreateQuoteReady>());
    EXPECT_EQ(quoteOf(m_cubit.state())->totals.grandTotal, 4800);

    // A reset, or a submission, supersedes a quote in flight the same way.
    launch(m_cubit.fetchQuote({OrderLineModel{.kind = "refill_exchange", .qty = 2}}, false, 1, 1));
    // The quote is still in flight here; when its answer arrives, the state must stay Initial and
    // not turn into QuoteReady.
    m_cubit.reset();
    ASSERT_TRUE(waitUntil([before] { return launchedRunning() == before; }));
    EXPECT_TRUE(m_cubit.state().is<OrderCreateInitial>());
}

TEST_F(OrderCreateCubitTest, SubmitOutcomesByCode)
{
    // The details hold a new quote without a dealer, so the quote built from them must have an
    // empty dealer id.
    const ordered_json fresh = {{"lines", {{{"kind", "refill_exchange"}, {"lineTotal", 1650}}}},
                                {"totals", {{"grandTotal", 1650}}}};
    // The status alone does not decide the outcome. A priceChanged with an object as details
    // becomes PriceChanged, but without details or with a list there is no quote to offer and it
    // ends as a plain Error. The two pay later refusals become Declined, and other codes become
    // Error.
    const struct
    {
        const char *name;
        ScriptedResponse response;
        int alternative;  // index in OrderCreateState's list
        const char *code;
    } cases[] = {
        {"price changed", ScriptedResponse::json(409, errorBody("priceChanged", fresh)), 6, ""},
        {"price changed without details", ScriptedResponse::json(409, errorBody("priceChanged")), 8,
         "priceChanged"},
        {"price changed with a list",
         ScriptedResponse::json(409, errorBody("priceChanged", ordered_json::array())), 8,
         "priceChanged"},
        {"pay later not available", ScriptedResponse::json(403, errorBody("payLaterNotAvailable")),
         7, "payLaterNotAvailable"},
        {"credit limit", ScriptedResponse::json(403, errorBody("creditLimitExceeded")), 7,
         "creditLimitExceeded"},
        {"other", ScriptedResponse::json(400, errorBody("invalidLines")), 8, "invalidLines"},
        {"success", ScriptedResponse::json(201, R"({"_id":"o1","orderNumber":"ORD-1"})"), 5, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_seen.clear();
        m_server.on("POST", "/v2/orders", c.response);
        submit();
        ASSERT_EQ(m_seen.size(), 2u);
        EXPECT_TRUE(m_seen[0].is<OrderCreateSubmitting>());
        // The numbers are set by the branches below and not read from the state, so they have to
        // agree with the table. A state that no branch knows stays at -1, which matches no row.
        int index = -1;
        const OrderCreateState &last = m_seen[1];
        if (last.is<OrderCreateSuccess>())
            index = 5;
        else if (const auto *changed = last.as<OrderCreatePriceChanged>()) {
            index = 6;
            EXPECT_EQ(changed->quote.totals.grandTotal, 1650);
            EXPECT_TRUE(changed->quote.dealerId.isEmpty());
            EXPECT_EQ(changed->quote.lines.size(), 1u);
        } else if (const auto *declined = last.as<OrderCreateDeclined>()) {
            index = 7;
            EXPECT_EQ(declined->code, QString::fromLatin1(c.code));
        } else if (const auto *error = last.as<OrderCreateError>()) {
            index = 8;
            EXPECT_EQ(error->code, QString::fromLatin1(c.code));
        }
        EXPECT_EQ(index, c.alternative);
    }
}

TEST_F(OrderCreateCubitTest, AFailureThatIsNoServerErrorCarriesItsText)
{
    // A list is valid JSON but no order, so a 201 still ends in Error. There is no server code to
    // show then, and the failure's own text must appear instead of an empty or "unknown" code.
    m_server.on("POST", "/v2/orders", ScriptedResponse::json(201, "[1]"));
    submit();
    ASSERT_TRUE(m_cubit.state().is<OrderCreateError>());
    EXPECT_FALSE(m_cubit.state().as<OrderCreateError>()->code.isEmpty());
    EXPECT_NE(m_cubit.state().as<OrderCreateError>()->code, u"unknown");
}

// A create whose answer was lost may have placed the order: it is looked for among the
// customer's open orders at once, and again before it is sent again; a failed look sends
// nothing.
TEST_F(OrderCreateCubitTest, ALostAnswerIsReadBackBeforeTheOrderIsSentAgain)
{
    const QString now = m_clock.now().toUTC().toString(Qt::ISODateWithMs);
    const QString hourAgo = m_clock.now().toUTC().addSecs(-3600).toString(Qt::ISODateWithMs);
    // The listed order o7 has the kind and brand of the order that is sent. Only its time and
    // total vary, so a row that must not match differs in one respect alone.
    const auto listing = [](const QString &placedAt, int total) {
        const ordered_json order = {
            {"_id", "o7"},
            {"status", "accepted"},
            {"placedAt", placedAt.toStdString()},
            {"lines", {{{"kind", "refill_exchange"}, {"qty", 1}, {"brandId", "b1"}}}},
            {"totals", {{"grandTotal", total}}},
            {"payment", {{"method", "cash"}}}};
        return ScriptedResponse::json(
            200, ordered_json{{"items", {order}}, {"total", 1}}.dump().c_str());
    };
    // In "placed meanwhile" the POST is lost, one look finds o7 and the submit succeeds: 1 post, 1
    // list. In "placed an hour before" the first look finds no match and gives writeNotDone; the
    // second submit looks again, then sends and gets o8: 2 posts, 2 lists. When the list fails,
    // the second submit stops after its look, so posts stay at 1. The cubit is shared by the rows,
    // and the one that ends unresolved stands last.
    const struct
    {
        const char *name;
        ScriptedResponse lost;
        ScriptedResponse orders;
        const char *firstCode;  // of the first submit's Error, "" for its success
        const char *secondId;   // the order the second submit ends on, "" for an Error
        int posts;
        int lists;
    } cases[] = {
        {"placed meanwhile", ScriptedResponse::dropped(), listing(now, 1600), "", "", 1, 1},
        {"a gateway after placing", ScriptedResponse::json(504, "{}"), listing(now, 1600), "", "",
         1, 1},
        {"placed an hour before", ScriptedResponse::dropped(), listing(hourAgo, 1600),
         "writeNotDone", "o8", 2, 2},
        {"another total", ScriptedResponse::dropped(), listing(now, 1900), "writeNotDone", "o8", 2,
         2},
        {"the list fails", ScriptedResponse::dropped(),
         ScriptedResponse::json(500, errorBody("internalServerError")), "writeUnverified", "", 1,
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.on("GET", "/v2/orders", c.orders);
        // Only the first POST loses its answer. The next would return o8, so the id tells an order
        // that was sent again from o7, which was found in the list.
        m_server.onSequence(
            "POST", "/v2/orders",
            {c.lost, ScriptedResponse::json(201, R"({"_id":"o8","status":"placed"})")});
        // The server counts requests over all rows, so each row compares with its own starting
        // values.
        const int posts = m_server.requestCount("POST", "/v2/orders");
        const int lists = m_server.requestCount("GET", "/v2/orders");
        // The request is moved into submit(), so every send builds an equal one; that equality
        // makes the second call a repeat of the first.
        const auto send = [this] {
            OrderCreateRequest request{
                .expectedTotal = 1600,
                .lat = 27.7,
                .lng = 85.3,
                .lines = {OrderLineModel{.kind = "refill_exchange", .brandId = "b1"}}};
            runTask(m_cubit.submit(std::move(request)));
        };
        send();
        if (*c.firstCode == 0) {
            ASSERT_TRUE(m_cubit.state().is<OrderCreateSuccess>());
            // The lost POST gave no id, so o7 can only come from the list.
            EXPECT_EQ(m_cubit.state().as<OrderCreateSuccess>()->order.id, u"o7");
        } else {
            ASSERT_TRUE(m_cubit.state().is<OrderCreateError>());
            EXPECT_EQ(m_cubit.state().as<OrderCreateError>()->code,
                      QString::fromLatin1(c.firstCode));
            send();
            if (*c.secondId == 0) {
                ASSERT_TRUE(m_cubit.state().is<OrderCreateError>());
            } else {
                ASSERT_TRUE(m_cubit.state().is<OrderCreateSuccess>());
                EXPECT_EQ(m_cubit.state().as<OrderCreateSuccess>()->order.id,
                          QString::fromLatin1(c.secondId));
            }
        }
        EXPECT_EQ(m_server.requestCount("POST", "/v2/orders"), posts + c.posts);
        EXPECT_EQ(m_server.requestCount("GET", "/v2/orders"), lists + c.lists);
    }
}

}  // namespace
}  // namespace vorna::test
