// The stock records as the platform sends them and the requests of the stock repository.
#include "features/stock/api/stock_repository.h"

#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Signs in for the tests that send requests. The tests of plain records and of bad answers need no
// server and use no fixture.
class StockRepositoryTest : public AppFixture
{
protected:
    StockRepositoryTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }

    // Each call builds a new repository, so no test relies on one kept from an earlier call.
    StockRepository stock() const { return StockRepository().fresh(); }
};

TEST_F(StockRepositoryTest, LedgerPageReadsLenientTextsAndStrictNumbers)
{
    // Mixes good and odd values to show which ones a page tolerates. Texts, dates and flags fall
    // back to a default, while the numbers here have the right kind.
    const auto page = StockLedgerPageModel::fromMap(ordered_json::parse(R"({
        "items": [
            {"_id": 7, "brandId": "b1", "qtyFull": 3, "totalPrice": 13500.7,
             "occurredAt": "2025-03-06T18:15:00.000Z", "orderId": "o1", "reason": "x"},
            "not an object", 4,
            {"id": "m2", "_id": "ignored", "direction": "in", "occurredAt": "yesterday",
             "orderId": null, "totalPrice": null}],
        "page": 2, "hasMore": "true", "limit": 20, "total": 45,
        "balances": [
            {"brandId": "b1", "brandName": "Prima", "full": 5, "lowStockThreshold": 5},
            "x",
            {"brandId": "other", "onSale": false, "sellsNew": true, "lowStockThreshold": null}]
    })"));
    // Of the four entries, the text and the bare number are skipped without failing the page.
    ASSERT_EQ(page.items.size(), 2u);
    const StockMovementModel &first = page.items[0];
    // This item has just _id, whose number 7 is read as text. The second item has both keys, and
    // there id wins.
    EXPECT_EQ(first.id, u"7");
    // A movement without a direction counts as sent.
    EXPECT_EQ(first.direction, u"out");
    // The fraction is cut off, not rounded: 13500.7 would otherwise become 13501.
    EXPECT_EQ(first.totalPrice, 13500);
    EXPECT_EQ(first.orderId, u"o1");
    EXPECT_EQ(first.occurredAt, QDateTime(QDate(2025, 3, 6), QTime(18, 15), Qt::UTC));
    const StockMovementModel &second = page.items[1];
    EXPECT_EQ(second.id, u"m2");
    EXPECT_EQ(second.direction, u"in");
    EXPECT_FALSE(second.totalPrice);
    EXPECT_FALSE(second.orderId);
    // A date that cannot be read becomes the current time. The equality relies on the clock
    // standing still between the parse and this line.
    EXPECT_EQ(second.occurredAt, Clock::current().now());
    EXPECT_EQ(page.page, 2);
    // The text "true" is not a boolean, so it counts as false and no further page would be asked
    // for.
    EXPECT_FALSE(page.hasMore);
    ASSERT_EQ(page.balances.size(), 2u);
    // Missing flags have different defaults: a brand is on sale unless told otherwise, but does
    // not sell new ones unless told so.
    EXPECT_TRUE(page.balances[0].onSale);
    EXPECT_FALSE(page.balances[0].sellsNew);
    EXPECT_TRUE(page.balances[0].isLow());
    EXPECT_TRUE(page.balances[1].isOther());
    EXPECT_FALSE(page.balances[1].onSale);
    EXPECT_TRUE(page.balances[1].sellsNew);
    EXPECT_FALSE(page.balances[1].lowStockThreshold);
    EXPECT_FALSE(page.balances[1].isLow());

    // An object without any keys is a valid first page with nothing in it, not a format error.
    const auto empty = StockLedgerPageModel::fromMap(ordered_json::object());
    EXPECT_TRUE(empty.items.empty());
    EXPECT_TRUE(empty.balances.empty());
    EXPECT_EQ(empty.page, 1);
}

TEST(StockRecordsTest, ANumberOfAnotherKindOrAnAnswerThatIsNoObjectFailsThePage)
{
    // A number sent as text or as a boolean must throw, since a default of 0 would show a wrong
    // stock. The last two bodies are valid JSON but not objects.
    for (const char *body :
         {R"({"items": [{"qtyFull": "3"}]})", R"({"items": [{"totalPrice": "13,500"}]})",
          R"({"balances": [{"full": true}]})", R"({"total": "45"})", R"({"page": "2"})", R"([])",
          R"("x")"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(StockLedgerPageModel::fromMap(ordered_json::parse(body)), ModelFormatError);
    }
}

TEST(StockRecordsTest, LowStockIsAtOrBelowTheThreshold)
{
    struct Case
    {
        qint64 full;
        std::optional<qint64> threshold;
        bool low;
    };
    // A threshold of 0 is a real threshold, so 0 full is low. Without a threshold nothing is low,
    // even at 0.
    for (const Case &c :
         {Case{5, 5, true}, Case{6, 5, false}, Case{0, 0, true}, Case{0, std::nullopt, false}}) {
        const StockBrandBalanceModel balance{.full = c.full, .lowStockThreshold = c.threshold};
        EXPECT_EQ(balance.isLow(), c.low) << c.full;
    }
}

TEST_F(StockRepositoryTest, LedgerSendsTheBrandOnlyWhenGiven)
{
    m_server.on("GET", "/v2/dealers/d1/stock", ScriptedResponse::json(200, R"({"items": []})"));
    runTask(stock().ledger(QStringLiteral("d1")));
    runTask(stock().ledger(QStringLiteral("d1"), QStringLiteral("b 1"), 3, 1));
    ASSERT_EQ(m_server.requests().size(), 2);
    // The defaults are page 1 with 20 a page, and without a brand the key is left out altogether,
    // not sent empty.
    EXPECT_EQ(m_server.requests()[0].rawQuery, "page=1&limit=20");
    // The query is decoded before comparing, which turns %20 back into a space. A plus sign would
    // stay a plus and fail the check.
    EXPECT_EQ(QUrl::fromPercentEncoding(m_server.requests()[1].rawQuery),
              u"brand=b 1&page=3&limit=1");
}

TEST_F(StockRepositoryTest, APendingItemThatIsNoObjectFailsTheList)
{
    m_server.onSequence("GET", "/v2/dealers/d1/stock/pending",
                        {ScriptedResponse::json(200, R"({"items": [{"id": "m1"}, "x"]})"),
                         ScriptedResponse::json(200, R"({"items": {}})")});
    // Stricter than the ledger: one entry that is no object fails the whole pending list, where
    // the ledger would skip it.
    EXPECT_THROW(runTask(stock().pending(QStringLiteral("d1"))), ModelFormatError);
    // When items is an object and not an array, the list is simply empty.
    EXPECT_TRUE(runTask(stock().pending(QStringLiteral("d1"))).empty());
}

TEST_F(StockRepositoryTest, AddEntrySendsItsKeysInOrderWithTheDayInUtc)
{
    m_server.on("POST", "/v2/dealers/d1/stock",
                ScriptedResponse::json(201, R"({"id": "m1", "direction": "in", "qtyFull": 3})"));
    // 7 March picked in Nepal: its midnight there.
    const QDateTime picked(QDate(2025, 3, 7), QTime(0, 0), QTimeZone("Asia/Kathmandu"));
    // The key is the UTC time to the millisecond, a hyphen and the dealer, so it depends on the
    // clock passed in.
    const QString key = StockRepository::entryKey(m_clock.now(), QStringLiteral("d1"));
    EXPECT_EQ(key, u"2026-01-01T00:00:00.000Z-d1");
    const StockMovementModel created =
        runTask(stock().addEntry(QStringLiteral("d1"),
                                 {.brandId = QStringLiteral("b1"),
                                  .direction = QStringLiteral("in"),
                                  .counterparty = QStringLiteral("company"),
                                  .qtyFull = 3,
                                  .totalPrice = 13500,
                                  .occurredAt = picked},
                                 key));
    EXPECT_EQ(created.id, u"m1");
    // The body is compared as text, so the order of the keys counts too. Unset quantities are sent
    // as 0 and an unset note as an empty text. Midnight in Nepal, at +5:45, becomes 18:15 UTC of
    // the day before.
    EXPECT_EQ(
        m_server.requests().last().body,
        R"({"brandId":"b1","direction":"in","counterparty":"company","qtyFull":3,)"
        R"("qtyHalf":0,"qtyEmpty":0,"totalPrice":13500,"note":"",)"
        R"("occurredAt":"2025-03-06T18:15:00.000Z","idempotencyKey":"2026-01-01T00:00:00.000Z-d1"})");
    runTask(stock().addEntry(QStringLiteral("d1"),
                             {.brandId = QStringLiteral("b1"),
                              .direction = QStringLiteral("out"),
                              .counterparty = QStringLiteral("customer"),
                              .qtyEmpty = 2,
                              .note = QStringLiteral("to Ram")},
                             QStringLiteral("k")));
    // Without a price and a date, those two keys are left out, unlike the quantities and the note,
    // which are sent regardless.
    EXPECT_EQ(m_server.requests().last().body,
              R"({"brandId":"b1","direction":"out","counterparty":"customer","qtyFull":0,)"
              R"("qtyHalf":0,"qtyEmpty":2,"note":"to Ram","idempotencyKey":"k"})");
}

TEST_F(StockRepositoryTest, CorrectionsDecisionsAndPoliciesCarryTheirBodies)
{
    const QByteArray movement = R"({"id": "m1"})";
    m_server.on("PATCH", "/v2/dealers/d1/stock/m1", ScriptedResponse::json(200, movement));
    // A deletion is answered with 204 and no body, so it must succeed without anything to parse.
    m_server.on("DELETE", "/v2/dealers/d1/stock/m1", ScriptedResponse::json(204, ""));
    m_server.on("POST", "/v2/dealers/d1/stock/m1/approve", ScriptedResponse::json(200, movement));
    m_server.on("POST", "/v2/dealers/d1/stock/m1/decline", ScriptedResponse::json(200, movement));
    m_server.on("PATCH", "/v2/dealers/d1/brand-policies/b1",
                ScriptedResponse::json(200, R"({"brandId": "b1"})"));
    m_server.on("DELETE", "/v2/dealers/d1/brand-policies/b1", ScriptedResponse::json(204, ""));
    const QString d1 = QStringLiteral("d1");
    const QString m1 = QStringLiteral("m1");
    const QString b1 = QStringLiteral("b1");
    runTask(
        stock().updateEntry(d1, m1, {.qtyFull = 2, .qtyEmpty = 1, .note = QStringLiteral("n")}));
    runTask(stock().deleteEntry(d1, m1));
    runTask(stock().approve(d1, m1));
    runTask(stock().decline(d1, m1));
    // Both a new threshold and its clearing are given; the clearing wins and null is sent in place
    // of 12.
    runTask(stock().updateBrandPolicy(
        d1, b1,
        {.onSale = true, .lowStockThreshold = 12, .clearThreshold = true, .sellsNew = false}));
    runTask(stock().updateBrandPolicy(d1, b1, {.lowStockThreshold = 12}));
    runTask(stock().updateBrandPolicy(d1, b1, {.stockTracked = true}));
    // With no field set, the request is still sent, with an empty object as its body.
    runTask(stock().updateBrandPolicy(d1, b1, {}));
    runTask(stock().removeBrandPolicy(d1, b1));
    const QList<RecordedRequest> &requests = m_server.requests();
    // The recorded requests are in the order of the nine calls above, so the indexes below depend
    // on that order.
    ASSERT_EQ(requests.size(), 9);
    EXPECT_EQ(requests[0].body, R"({"qtyFull":2,"qtyHalf":0,"qtyEmpty":1,"note":"n"})");
    EXPECT_EQ(requests[1].method, "DELETE");
    EXPECT_TRUE(requests[2].body.isEmpty());
    EXPECT_EQ(requests[3].path, "/v2/dealers/d1/stock/m1/decline");
    EXPECT_EQ(requests[4].body, R"({"onSale":true,"lowStockThreshold":null,"sellsNew":false})");
    // A policy change carries just the fields that were set, so a missing key differs from the
    // null that clears the threshold.
    EXPECT_EQ(requests[5].body, R"({"lowStockThreshold":12})");
    EXPECT_EQ(requests[6].body, R"({"stockTracked":true})");
    EXPECT_EQ(requests[7].body, "{}");
    EXPECT_EQ(requests[8].path, "/v2/dealers/d1/brand-policies/b1");
}

}  // namespace
}  // namespace vorna::test
