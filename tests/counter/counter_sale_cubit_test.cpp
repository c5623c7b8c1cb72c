// The till's holder against the fake server: the till document, the cart, the quotes of
// the latest cart, the walk-in charge and the lending of cylinders.
#include "features/counter_sale/presentation/cubit/counter_sale_cubit.h"
#include "features/noc_list/api/counter_till.h"

#include "core/bloc/owner.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QUrl>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Drives a CounterSaleCubit against a scripted server and checks both the state it exposes and the
// requests it sends. Most fixture tests load the till first, then change the cart, which launches
// quotes in the background; settle() waits for these before the state is judged. Quotes and
// charges are posted to the same path and differ by the quoteOnly field in the body, so the server
// script and the request counters tell them apart by it. The tests without the fixture check the
// parsing of the till and the gas price arithmetic directly.
constexpr const char *kTill = R"({
    "brands": [
        {"brandId": "b1", "brandName": "Nepal Gas", "full": 12, "sellsHalf": true, "sellsNew": true},
        {"brandId": "b2", "brandName": "Everest", "full": 0.9},
        {"brandId": "", "brandName": "No id"},
        {"brandName": "Missing id"},
        "not a brand"
    ],
    "regulars": [
        {"phone": "9812345678", "name": "Sita", "brandId": "b1", "kind": "half_refill", "qty": 3,
         "count": 8},
        {"name": "No phone"}
    ]
})";

// The extra braces around the line make "lines" an array holding one object; with one pair fewer,
// nlohmann::json would read the key and value pairs as a single object.
QByteArray quoteJson(qint64 grandTotal, qint64 exchangeCharge = 0, qint64 lineTotal = 0)
{
    return QByteArray::fromStdString(ordered_json{
        {"dealerId", "d1"},
        {"lines", {{{"kind", "refill_exchange"}, {"brandId", "b1"}, {"lineTotal", lineTotal}}}},
        {"totals", {{"grandTotal", grandTotal}, {"exchangeCharge", exchangeCharge}}}}
                                         .dump());
}

class CounterSaleCubitTest : public AppFixture
{
protected:
    // Scripts the server before a test makes its first call. The token is dated from the fixture's
    // clock, not the system's, and expires an hour after it, so a test that advances m_clock by an
    // hour or more would run with an expired token.
    CounterSaleCubitTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        m_server.on("GET", "/v2/dealers/d1/counter-till", ScriptedResponse::json(200, kTill));
        m_server.onRequest("POST", "/v2/orders/walk-in", [this](const RecordedRequest &request) {
            const ordered_json body = ordered_json::parse(request.body.toStdString());
            // Without an m_quote of its own, a test gets a grand total of 1850 for whatever cart
            // it sends. The handler reads m_quote at each request, so a test can replace it
            // halfway through.
            if (body.contains("quoteOnly"))
                return m_quote ? m_quote(body) : ScriptedResponse::json(200, quoteJson(1850));
            return ScriptedResponse::json(
                200, R"({"_id": "o1", "orderNumber": "VOR-1", "status": "delivered"})");
        });
    }
    // Background tasks still use the cubit and the server handler still uses this fixture, so they
    // have to end before the members are destroyed.
    ~CounterSaleCubitTest() override { settle(); }

    // The assertion ends only this helper, not the test that called it, as fatal assertions in
    // gtest return from the current function.
    void loadTill()
    {
        runTask(m_cubit.load());
        ASSERT_NE(m_cubit.loaded(), nullptr);
    }
    // Until every launched quote, refresh and search has ended.
    void settle()
    {
        // Compares with the count taken at construction instead of zero, so tasks that were
        // already running by then are not waited for.
        ASSERT_TRUE(waitUntil([&] { return launchedRunning() == m_launched; }));
    }
    // Searches from the newest request backwards and gives a null value when there was no POST to
    // the path. For the walk-in path the newest one may be a quote, so read a charge's body before
    // the cart changes again.
    ordered_json lastBody(const QByteArray &path) const
    {
        for (auto it = m_server.requests().rbegin(); it != m_server.requests().rend(); ++it) {
            if (it->path == path && it->method == "POST")
                return ordered_json::parse(it->body.toStdString());
        }
        return {};
    }
    // Looks for the field name in the raw body text, without parsing it. Refused or dropped
    // charges count too, because it counts what was sent and not what succeeded.
    int chargeCount() const
    {
        int count = 0;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/orders/walk-in" && !request.body.contains("quoteOnly"))
                ++count;
        }
        return count;
    }

    std::function<ScriptedResponse(const ordered_json &)> m_quote;
    // Declared before m_cubit, so it is initialised first and nothing the cubit launches can slip
    // into the baseline.
    std::size_t m_launched = launchedRunning();
    CounterSaleCubit m_cubit{QStringLiteral("d1")};
};

// Of the five brand entries, two survive: an empty id, a missing id and an entry that is not an
// object are each dropped without failing the rest. Flags left out have different defaults, as b2
// shows: its sellsHalf is false, whereas b1, which has no sellsRefill either, sells refills.
TEST(CounterTillTest, DropsBrandsWithoutIdAndRegularsWithoutPhone)
{
    const CounterTill till = CounterTill::fromMap(ordered_json::parse(kTill));
    ASSERT_EQ(till.brands.size(), 2u);
    EXPECT_EQ(till.brands[0], (CounterBrand{.brandId = "b1",
                                            .brandName = "Nepal Gas",
                                            .full = 12,
                                            .sellsRefill = true,
                                            .sellsHalf = true,
                                            .sellsNew = true}));
    EXPECT_EQ(till.brands[1].full, 0);  // truncated
    EXPECT_FALSE(till.brands[1].sellsHalf);
    ASSERT_EQ(till.regulars.size(), 1u);
    EXPECT_EQ(till.regulars[0].phone, "9812345678");
    EXPECT_EQ(
        till.regulars[0].customer,
        (CounterCustomer{
            .name = "Sita", .address = "", .kind = "half_refill", .brandId = "b1", .qty = 3}));
}

// Only the JSON boolean false turns lending off; null, a missing field and the string "false"
// leave it on. Brands or regulars of the wrong type are read as empty lists.
TEST(CounterTillTest, LendingUnlessFalseAndNoStockCountWithoutFull)
{
    const struct
    {
        const char *json;
        bool canLend;
    } cases[] = {
        {R"({})", true},
        {R"({"canLend": null})", true},
        {R"({"canLend": true})", true},
        {R"({"canLend": false})", false},
        {R"({"canLend": "false"})", true},
        {R"({"brands": 3, "regulars": {}})", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const CounterTill till = CounterTill::fromMap(ordered_json::parse(c.json));
        EXPECT_EQ(till.canLend, c.canLend);
        EXPECT_TRUE(till.brands.empty());
    }
    // A numeric id is turned into text, so 7 becomes "7". A null stock count stays unknown and
    // does not become 0, which would mean that none are left.
    const CounterBrand bare = CounterBrand::fromMap(
        ordered_json::parse(R"({"brandId": 7, "full": null, "sellsRefill": false})"));
    EXPECT_EQ(bare.brandId, "7");
    EXPECT_EQ(bare.full, std::nullopt);
    EXPECT_FALSE(bare.sellsRefill);
}

// A line is identified by brand and kind together. The four taps give b1 refill 2, b1 half refill
// 1 and b2 refill 1: three lines, four items, and 2 + 1 = 3 for b1 across its kinds. The half
// refill alone makes the cart unlendable.
TEST_F(CounterSaleCubitTest, TwoTapsGiveOneLineOfTwoAndAHalfRefillIsASecondLine)
{
    loadTill();
    m_cubit.add("b1", "refill_exchange");
    m_cubit.add("b1", "refill_exchange");
    m_cubit.add("b1", "half_refill");
    m_cubit.add("b2", "refill_exchange");
    const CounterSaleLoaded *state = m_cubit.loaded();
    ASSERT_EQ(state->cart.size(), 3u);
    EXPECT_EQ(state->cart[0], (CounterCartLine{"b1", "Nepal Gas", "refill_exchange", 2}));
    EXPECT_EQ(state->cart[1].key(), "b1|half_refill");
    EXPECT_EQ(state->itemCount(), 4);
    EXPECT_EQ(state->qtyOf("b1"), 3);
    EXPECT_TRUE(state->hasUnlendable());

    // An updated line keeps its place; one removed and added again goes to the end.
    m_cubit.setQty("b1", "refill_exchange", 5);
    EXPECT_EQ(m_cubit.loaded()->cart[0].qty, 5);
    m_cubit.setQty("b1", "refill_exchange", 0);
    m_cubit.add("b1", "refill_exchange");
    EXPECT_EQ(m_cubit.loaded()->cart.back().key(), "b1|refill_exchange");
    EXPECT_EQ(m_cubit.loaded()->cart.back().brandName, "Nepal Gas");

    // Iterates over a copy because each setQty changes the cart being emptied. A negative quantity
    // removes a line just as 0 does, and removing the last line must also drop any quote and end
    // the quoting state.
    const std::vector<CounterCartLine> cart = m_cubit.loaded()->cart;
    for (const CounterCartLine &line : cart)
        m_cubit.setQty(line.brandId, line.kind, -1);
    settle();
    EXPECT_TRUE(m_cubit.loaded()->cart.empty());
    EXPECT_FALSE(m_cubit.loaded()->quote.has_value());
    EXPECT_FALSE(m_cubit.loaded()->quoting);
}

// The quote for quantity 1 is held back 150 ms while the one for quantity 2 is answered at once
// with 1000 * 2 = 2000. The late 1000 must not overwrite it, so an answer counts only if it
// belongs to the current cart.
TEST_F(CounterSaleCubitTest, TwoQuickChangesAnsweredInReverseEndOnTheSecondCartsQuote)
{
    loadTill();
    m_quote = [](const ordered_json &body) {
        const qint64 qty = body["lines"][0]["qty"].get<qint64>();
        ScriptedResponse response = ScriptedResponse::json(200, quoteJson(1000 * qty));
        if (qty == 1)
            response.delay = std::chrono::milliseconds(150);  // the first answer comes last
        return response;
    };
    m_cubit.add("b1", "refill_exchange");
    EXPECT_TRUE(m_cubit.loaded()->quoting);
    m_cubit.add("b1", "refill_exchange");
    settle();
    ASSERT_TRUE(m_cubit.loaded()->quote.has_value());
    EXPECT_EQ(m_cubit.loaded()->quote->totals.grandTotal, 2000);
    EXPECT_FALSE(m_cubit.loaded()->quoting);

    // A failure for a cart that has changed since leaves no error on the new one.
    m_quote = [](const ordered_json &body) {
        const qint64 qty = body["lines"][0]["qty"].get<qint64>();
        if (qty == 3) {
            ScriptedResponse failure =
                ScriptedResponse::json(500, R"({"error": {"code": "internalServerError"}})");
            failure.delay = std::chrono::milliseconds(150);
            return failure;
        }
        return ScriptedResponse::json(200, quoteJson(4000));
    };
    // The cart still holds 2, so these taps make it 3 and then 4. Quantity 3 gets the delayed
    // failure and quantity 4 the total of 4000.
    m_cubit.add("b1", "refill_exchange");
    m_cubit.add("b1", "refill_exchange");
    settle();
    EXPECT_EQ(m_cubit.loaded()->quoteError, std::nullopt);
    EXPECT_EQ(m_cubit.loaded()->quote->totals.grandTotal, 4000);
}

TEST_F(CounterSaleCubitTest, ClearingWhileQuotingLeavesNoQuoteAndNoError)
{
    loadTill();
    m_server.hold("POST", "/v2/orders/walk-in");
    m_cubit.add("b1", "refill_exchange");
    // Clearing has to wait until the request has reached the server; otherwise the cart could be
    // emptied before there is an answer to arrive late.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    m_cubit.clear();
    m_server.releaseHeld();
    settle();
    const CounterSaleLoaded *state = m_cubit.loaded();
    EXPECT_TRUE(state->cart.empty());
    EXPECT_FALSE(state->quote.has_value());
    EXPECT_FALSE(state->quoteError.has_value());
    EXPECT_FALSE(state->quoting);

    // The counterpart to the dropped answer: when the failed quote is for the current cart, the
    // server's error code is kept in quoteError and quoting ends.
    m_quote = [](const ordered_json &) {
        return ScriptedResponse::json(400, R"({"error": {"code": "brandNotSold"}})");
    };
    m_cubit.add("b2", "refill_exchange");
    settle();
    EXPECT_EQ(m_cubit.loaded()->quoteError, "brandNotSold");
    EXPECT_FALSE(m_cubit.loaded()->quoting);
}

TEST_F(CounterSaleCubitTest, ACashChargePostsTheWalkInOrderAndEmptiesTheCart)
{
    loadTill();
    m_cubit.add("b1", "refill_exchange", 2);
    // Lets the quote finish first, so that the charge is the newest walk-in POST when lastBody
    // reads it below.
    settle();
    const CounterChargeResult result = runTask(m_cubit.charge({.address = "",
                                                               .completeNow = true,
                                                               .insuranceDocumentId = std::nullopt,
                                                               .customerName = "Sita",
                                                               .paymentMethod = "cash",
                                                               .customerPhone = "9812345678",
                                                               .walkInCode = std::nullopt}));
    ASSERT_TRUE(result.order.has_value());
    EXPECT_EQ(result.order->orderNumber, "VOR-1");
    // Comparing the dumped text pins the order of the fields as well as their values. A refill
    // takes back a cylinder of the same brand, and the empty address leaves out the delivery
    // field.
    EXPECT_EQ(lastBody("/v2/orders/walk-in").dump(),
              R"({"dealerId":"d1","lines":[{"kind":"refill_exchange","brandId":"b1","qty":2,)"
              R"("returnedBrandId":"b1"}],"pickupInStore":true,"contact":{"phone":"9812345678",)"
              R"("name":"Sita"},"completeNow":true,"paymentMethod":"cash"})");
    EXPECT_TRUE(m_cubit.loaded()->cart.empty());
    EXPECT_FALSE(m_cubit.loaded()->saving);
    // The charge returns before the till has been fetched again, so the second GET is certain only
    // after this wait.
    settle();
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/counter-till"), 2);  // the refresh
}

// The code replaces the contact even though a name and phone are given. With completeNow false the
// field is left out instead of being sent as false, and the address travels as the delivery text
// while pickupInStore stays true.
TEST_F(CounterSaleCubitTest, AWalkInCodeSendsNoContactAndANewCylinderNoReturnedBrand)
{
    loadTill();
    m_cubit.add("b1", "new_cylinder");
    const CounterChargeResult result = runTask(m_cubit.charge({.address = "Ward 4",
                                                               .completeNow = false,
                                                               .insuranceDocumentId = "42",
                                                               .customerName = "Sita",
                                                               .paymentMethod = "credit",
                                                               .customerPhone = "9812345678",
                                                               .walkInCode = "a.b.c"}));
    ASSERT_TRUE(result.order.has_value());
    EXPECT_EQ(lastBody("/v2/orders/walk-in").dump(),
              R"({"dealerId":"d1","lines":[{"kind":"new_cylinder","brandId":"b1","qty":1}],)"
              R"("pickupInStore":true,"walkInCode":"a.b.c","delivery":{"text":"Ward 4"},)"
              R"("paymentMethod":"credit","insuranceDocumentId":"42"})");
}

TEST_F(CounterSaleCubitTest, AFailedChargeKeepsTheCartAndASecondOneWhileSavingSendsNothing)
{
    loadTill();
    EXPECT_EQ(runTask(m_cubit.charge({})).code, "emptyCart");
    EXPECT_EQ(chargeCount(), 0);

    m_cubit.add("b1", "refill_exchange");
    settle();
    m_server.hold("POST", "/v2/orders/walk-in");
    std::optional<CounterChargeResult> first;
    // The coroutine reads its captures through this lambda object, so the lambda needs a name that
    // outlives the coroutine; a temporary called in place would be gone at the first resumption.
    const auto charging = [&]() -> QCoro::Task<void> { first = co_await m_cubit.charge({}); };
    launch(charging());
    // The flag is already set when launch returns, before the server has answered. This is what
    // lets the next charge and the lend be refused at once, without a request.
    EXPECT_TRUE(m_cubit.loaded()->saving);
    EXPECT_EQ(runTask(m_cubit.charge({})).code, "saleInProgress");
    EXPECT_EQ(runTask(m_cubit.lend({.customerPhone = "9812345678"})).code, "saleInProgress");
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_EQ(chargeCount(), 1);

    m_cubit.add("b1", "refill_exchange");
    settle();
    // Replaces the handler for quotes as well as charges, so the quote of the new cart has to be
    // settled before this line.
    m_server.on("POST", "/v2/orders/walk-in",
                ScriptedResponse::json(400, R"({"error": {"code": "payLaterNotAvailable"}})"));
    const CounterChargeResult refused = runTask(m_cubit.charge({.paymentMethod = "credit"}));
    EXPECT_EQ(refused.code, "payLaterNotAvailable");
    EXPECT_EQ(m_cubit.loaded()->cart.size(), 1u);
    EXPECT_FALSE(m_cubit.loaded()->saving);
}

// The platform records the sale and the answer is cut: the sale is read back among the
// dealer's newest orders; when that fails too nothing is sent, and Charge again finds it.
TEST_F(CounterSaleCubitTest, ACutSaleIsReadBackAndChargeAgainRecordsItOnce)
{
    std::vector<ordered_json> recorded;
    bool readBackFails = true;
    const std::string now = m_clock.now().toUTC().toString(Qt::ISODateWithMs).toStdString();
    m_server.onRequest("POST", "/v2/orders/walk-in", [&](const RecordedRequest &request) {
        const ordered_json body = ordered_json::parse(request.body.toStdString());
        if (body.contains("quoteOnly"))
            return ScriptedResponse::json(200, quoteJson(1850));
        // The order is stored before the connection is dropped, so the client sees a failure
        // although the sale exists. It repeats the lines and payment method that were sent and is
        // dated by the fixture's clock.
        recorded.push_back({{"_id", "o1"},
                            {"orderNumber", "VOR-1"},
                            {"status", "delivered"},
                            {"dealerId", "d1"},
                            {"lines", body["lines"]},
                            {"payment", {{"method", body["paymentMethod"]}}},
                            {"placedAt", now}});
        return ScriptedResponse::dropped();
    });
    m_server.onRequest("GET", "/v2/orders", [&](const RecordedRequest &) {
        // Only the first read-back is dropped; std::exchange clears the flag as it is read, so
        // later ones list the recorded sale.
        if (std::exchange(readBackFails, false))
            return ScriptedResponse::dropped();
        return ScriptedResponse::json(
            200, ordered_json{{"items", recorded}, {"total", recorded.size()}}.dump().c_str());
    });
    loadTill();
    m_cubit.add("b1", "refill_exchange", 2);
    settle();
    const CounterChargeResult lost = runTask(m_cubit.charge({.paymentMethod = "cash"}));
    EXPECT_EQ(lost.code, "writeUnverified");
    EXPECT_EQ(m_cubit.loaded()->cart.size(), 1u);
    // The same cart is charged again, and the earlier sale is found without a second POST:
    // chargeCount stays at 1 and the cart is emptied only now.
    const CounterChargeResult again = runTask(m_cubit.charge({.paymentMethod = "cash"}));
    ASSERT_TRUE(again.order.has_value());
    EXPECT_EQ(again.order->orderNumber, "VOR-1");
    EXPECT_EQ(chargeCount(), 1);
    EXPECT_EQ(recorded.size(), 1u);
    EXPECT_TRUE(m_cubit.loaded()->cart.empty());
}

// The key is made of the clock's time at the start of an attempt and the account id. It must stay
// the same for a retry with the same figures, so that the platform can recognise a repeated entry,
// and change once the figures or the cart do.
TEST_F(CounterSaleCubitTest, ALendSendsOneFullEntryPerBrandAndARetryCarriesTheSameKey)
{
    loadTill();
    m_server.on("POST", "/v2/dealers/d1/credit-accounts",
                ScriptedResponse::json(200, R"({"_id": "a9", "contactPhone": "9812345678"})"));
    m_server.onSequence(
        "POST", "/v2/dealers/d1/credit-accounts/a9/transactions",
        {ScriptedResponse::dropped(),
         ScriptedResponse::json(200, R"({"account": {"id": "a9", "lentOut": 3}})")});
    m_quote = [](const ordered_json &) {
        return ScriptedResponse::json(200, quoteJson(3000, 400));
    };
    m_cubit.add("A", "refill_exchange");
    m_cubit.add("A", "refill_exchange");
    m_cubit.add("B", "refill_exchange");
    settle();
    // The gas price is 3000 - 400 = 2600. Paid in cash it is sent as cashPaid with an amount of 0;
    // the deposit is a separate figure.
    ASSERT_EQ(m_cubit.loaded()->lendGasPrice(), 2600);

    const CounterCartLine lines[] = {m_cubit.loaded()->cart[0], m_cubit.loaded()->cart[1]};
    const CounterSaleCubit::Lend lend{.address = "",
                                      .deposit = 2500,
                                      .gasOnKhata = false,
                                      .customerName = "",
                                      .customerPhone = "9812345678"};
    const CounterLendResult lost = runTask(m_cubit.lend(lend));
    EXPECT_EQ(lost.code, "networkError");
    const ordered_json firstEntry = lastBody("/v2/dealers/d1/credit-accounts/a9/transactions");
    EXPECT_EQ(lastBody("/v2/dealers/d1/credit-accounts").dump(),
              R"({"phone":"9812345678","limitAmount":null,"rate":null})");
    EXPECT_EQ(firstEntry["cylinders"].dump(),
              R"([{"brandId":"A","qty":2,"type":"full"},{"brandId":"B","qty":1,"type":"full"}])");
    EXPECT_EQ(firstEntry["amount"], 0);
    EXPECT_EQ(firstEntry["cashPaid"], 2600);
    EXPECT_EQ(firstEntry["deposit"], 2500);
    EXPECT_EQ(firstEntry["idempotencyKey"], "2026-01-01T00:00:00.000Z-lend-a9");
    EXPECT_EQ(m_cubit.loaded()->cart[0], lines[0]);

    // Another deposit, or the gas put on khata, is another lend: a key of its own; going back
    // to the first figures is again a new attempt.
    m_server.onSequence("POST", "/v2/dealers/d1/credit-accounts/a9/transactions",
                        {ScriptedResponse::dropped()});
    // The first lend differs from the earlier one in its deposit, the second from the first only
    // in gasOnKhata. The clock moves 5 seconds each time, so a reused key would show its older
    // time.
    for (const CounterSaleCubit::Lend &other :
         {CounterSaleCubit::Lend{.deposit = 2000, .customerPhone = "9812345678"},
          CounterSaleCubit::Lend{
              .deposit = 2000, .gasOnKhata = true, .customerPhone = "9812345678"}}) {
        m_clock.advance(std::chrono::seconds(5));
        runTask(m_cubit.lend(other));
        EXPECT_EQ(lastBody("/v2/dealers/d1/credit-accounts/a9/transactions")["idempotencyKey"],
                  QStringLiteral("%1-lend-a9")
                      .arg(m_clock.now().toUTC().toString(Qt::ISODateWithMs))
                      .toStdString());
    }
    m_server.onSequence(
        "POST", "/v2/dealers/d1/credit-accounts/a9/transactions",
        {ScriptedResponse::dropped(),
         ScriptedResponse::json(200, R"({"account": {"id": "a9", "lentOut": 3}})")});
    runTask(m_cubit.lend(lend));
    const ordered_json backAgain = lastBody("/v2/dealers/d1/credit-accounts/a9/transactions");
    EXPECT_NE(backAgain["idempotencyKey"], firstEntry["idempotencyKey"]);

    // The time moves on but the figures do not, so the retry must carry the key of the attempt
    // before it and not one built from the current time.
    m_clock.advance(std::chrono::seconds(20));
    const CounterLendResult lent = runTask(m_cubit.lend(lend));
    ASSERT_TRUE(lent.account.has_value());
    EXPECT_EQ(lent.account->lentOut, 3);
    EXPECT_EQ(lastBody("/v2/dealers/d1/credit-accounts/a9/transactions")["idempotencyKey"],
              backAgain["idempotencyKey"]);
    EXPECT_TRUE(m_cubit.loaded()->cart.empty());

    // The next cart is a new attempt with a key of its own; gas on khata goes on the amount.
    m_cubit.add("A", "refill_exchange");
    settle();
    runTask(m_cubit.lend({.deposit = 0, .gasOnKhata = true, .customerPhone = "9812345678"}));
    const ordered_json onKhata = lastBody("/v2/dealers/d1/credit-accounts/a9/transactions");
    // The clock has advanced 5 + 5 + 20 = 30 seconds since the start, which is the time in this
    // key.
    EXPECT_EQ(onKhata["idempotencyKey"], "2026-01-01T00:00:30.000Z-lend-a9");
    EXPECT_EQ(onKhata["amount"], 2600);
    EXPECT_FALSE(onKhata.contains("cashPaid"));
}

// Both refusals come before the credit account is opened, so no request reaches that path, and
// saving is not left on to block the next sale.
TEST_F(CounterSaleCubitTest, HalfRefillsAndNewCylindersCannotBeLent)
{
    loadTill();
    EXPECT_EQ(runTask(m_cubit.lend({.customerPhone = "9812345678"})).code, "emptyCart");
    m_cubit.add("b1", "half_refill");
    EXPECT_EQ(runTask(m_cubit.lend({.customerPhone = "9812345678"})).code, "invalidParameter");
    EXPECT_FALSE(m_cubit.loaded()->saving);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/dealers/d1/credit-accounts"), 0);
}

// The price is the grand total less the exchange charge, kept within 0 and the grand total: 1000 -
// 1200 gives 0 and not -200, and 1000 + 50 gives 1000. Without a quote there is no price at all,
// which differs from a price of 0.
TEST(CounterSaleLoadedTest, TheGasPriceIsHeldBetweenNothingAndTheGrandTotal)
{
    const struct
    {
        qint64 grandTotal;
        qint64 exchangeCharge;
        qint64 gas;
    } cases[] = {{1850, 350, 1500}, {1000, 1200, 0}, {1000, -50, 1000}, {0, 0, 0}};
    for (const auto &c : cases) {
        CounterSaleLoaded state;
        EXPECT_EQ(state.lendGasPrice(), std::nullopt);
        state.quote = OrderQuoteModel{
            .totals = {.exchangeCharge = c.exchangeCharge, .grandTotal = c.grandTotal}};
        EXPECT_EQ(state.lendGasPrice(), c.gas) << c.grandTotal << " " << c.exchangeCharge;
    }
}

// Account a1 matches the phone but has nothing lent out; a2 matches by its ending despite the 977
// prefix and is taken before the exact match a3. The till need not be loaded for this search, and
// a server error reads as no account found.
TEST_F(CounterSaleCubitTest, TheLentAccountIsTheFirstWithCylindersOutEndingInThePhone)
{
    m_server.on("GET", "/v2/dealers/d1/credit-accounts", ScriptedResponse::json(200, R"({"items": [
                    {"id": "a1", "contactPhone": "9812345678", "lentOut": 0},
                    {"id": "a2", "contactPhone": "9779812345678", "lentOut": 2},
                    {"id": "a3", "contactPhone": "9812345678", "lentOut": 1}]})"));
    const std::optional<CreditAccountModel> account = runTask(m_cubit.lentAccountFor("9812345678"));
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->id, "a2");
    EXPECT_EQ(QUrl::fromPercentEncoding(m_server.requests().last().rawQuery),
              "q=9812345678&aging=lent&page=1&limit=5");
    m_server.on("GET", "/v2/dealers/d1/credit-accounts",
                ScriptedResponse::json(500, R"({"error": {"code": "internalServerError"}})"));
    EXPECT_EQ(runTask(m_cubit.lentAccountFor("9800000001")), std::nullopt);
}

}  // namespace
}  // namespace vorna::test
