// The order document and its records read from the server's JSON, and the request form of a
// line.
#include "features/order/api/order_list_page.h"
#include "features/order/api/order_quote_model.h"
#include "features/order/api/order_v2_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Pins how the order, line, quote and list page models read parsed JSON, and how a line is written
// back for a request. Each test parses a literal text, hands it to a model's fromMap and checks
// the fields that come out; nothing is shared between tests, so their order does not matter. The
// order helper does the parse and read for whole order documents. Together the cases separate
// input that falls back to a default, such as a missing status, from input that throws
// ModelFormatError, such as a string where a number belongs.
OrderV2Model order(const char *json)
{
    return OrderV2Model::fromMap(ordered_json::parse(json));
}

TEST(OrderDocumentTest, IdStatusAndNestedShapesFallBackAsTheTableSays)
{
    // A null _id counts as missing, so the third row falls through to id and gives "b", while a
    // numeric id becomes its text, 42 to "42". For the status, missing and null both give placed,
    // but an empty string is a value of its own and stays empty.
    const struct
    {
        const char *json;
        const char *id;
        const char *status;
    } cases[] = {
        {R"({"id": 42})", "42", "placed"},
        {R"({"_id": "a", "id": "b"})", "a", "placed"},
        {R"({"_id": null, "id": "b"})", "b", "placed"},
        {R"({})", "", "placed"},
        {R"({"status": ""})", "", ""},
        {R"({"status": null})", "", "placed"},
        {R"({"status": "Delivered"})", "", "Delivered"},
    };
    for (const auto &testCase : cases) {
        const OrderV2Model model = order(testCase.json);
        // The JSON is streamed so that a failed check names its row.
        EXPECT_EQ(model.id, QString::fromUtf8(testCase.id)) << testCase.json;
        EXPECT_EQ(model.status.text(), QString::fromUtf8(testCase.status)) << testCase.json;
    }

    // A wrong shape in a nested field does not fail the document: an object for lines gives no
    // lines, an array for totals gives zero totals, and the bare text "paid" for payment gives the
    // empty payment, which is not paid.
    const OrderV2Model odd = order(R"({"lines": {}, "totals": [], "payment": "paid",
        "statusHistory": [3, {"status": "placed"}], "dealerContact": "x", "placedBy": {}})");
    EXPECT_TRUE(odd.lines.empty());
    EXPECT_EQ(odd.totals, OrderTotalsModel::zero());
    EXPECT_EQ(odd.payment, OrderPaymentModel::empty());
    EXPECT_FALSE(odd.payment.isPaid());
    // The bare 3 is dropped and the object after it kept, so index 0 is the second JSON entry.
    // ASSERT ends the test here if the size is wrong, before the indexing below could run past the
    // end.
    ASSERT_EQ(odd.statusHistory.size(), 1u);
    EXPECT_EQ(odd.statusHistory[0].status, OrderStatus::placed);
    EXPECT_FALSE(odd.statusHistory[0].at);
    EXPECT_FALSE(odd.dealerContact);
    // An empty object still counts as present and takes defaults, unlike the text given for
    // dealerContact, which leaves that optional empty.
    ASSERT_TRUE(odd.placedBy);
    EXPECT_EQ(odd.placedBy->name, u"");
    EXPECT_EQ(odd.placedBy->roleTag, u"merchant");
    EXPECT_FALSE(odd.placedBy->isAgent());
}

// Read once into its kind; a text outside the nine, compared exactly, is kept as it came.
TEST(OrderDocumentTest, StatusesAreReadIntoTheirKindAndKeepTheirText)
{
    // Nothing is trimmed or case-folded before the match, so " placed" and "Delivered" are both
    // other. A number is turned into text first: 7 becomes other with the text "7".
    const struct
    {
        const char *json;
        OrderStatus::Kind kind;
        const char *text;
    } cases[] = {
        {R"({})", OrderStatus::placed, "placed"},
        {R"({"status": "placed"})", OrderStatus::placed, "placed"},
        {R"({"status": "pending_docs"})", OrderStatus::pendingDocs, "pending_docs"},
        {R"({"status": "accepted"})", OrderStatus::accepted, "accepted"},
        {R"({"status": "preparing"})", OrderStatus::preparing, "preparing"},
        {R"({"status": "out_for_delivery"})", OrderStatus::outForDelivery, "out_for_delivery"},
        {R"({"status": "arrived"})", OrderStatus::arrived, "arrived"},
        {R"({"status": "delivered"})", OrderStatus::delivered, "delivered"},
        {R"({"status": "failed_delivery"})", OrderStatus::failedDelivery, "failed_delivery"},
        {R"({"status": "cancelled"})", OrderStatus::cancelled, "cancelled"},
        {R"({"status": "Delivered"})", OrderStatus::other, "Delivered"},
        {R"({"status": " placed"})", OrderStatus::other, " placed"},
        {R"({"status": ""})", OrderStatus::other, ""},
        {R"({"status": 7})", OrderStatus::other, "7"},
        {R"({"status": "on_hold"})", OrderStatus::other, "on_hold"},
    };
    for (const auto &testCase : cases) {
        const OrderV2Model model = order(testCase.json);
        EXPECT_EQ(model.status.kind(), testCase.kind) << testCase.json;
        EXPECT_EQ(model.status.text(), QString::fromUtf8(testCase.text)) << testCase.json;
    }
    const OrderV2Model history =
        order(R"({"statusHistory": [{"status": "arrived"}, {"status": "Arrived"}, {}]})");
    ASSERT_EQ(history.statusHistory.size(), 3u);
    EXPECT_EQ(history.statusHistory[0].status, OrderStatus::arrived);
    EXPECT_EQ(history.statusHistory[1].status, OrderStatus::other);
    EXPECT_EQ(history.statusHistory[1].status.text(), u"Arrived");
    // A history entry without a status keeps an empty text, while an order without one becomes
    // placed, so the two defaults must not be merged.
    EXPECT_EQ(history.statusHistory[2].status.text(), u"");
    // Two unknown statuses differ by their text.
    EXPECT_NE(order(R"({"status": "a"})").status, order(R"({"status": "b"})").status);
}

TEST(OrderDocumentTest, LinesSkipWhatIsNoObjectAndTakeTheirDefaults)
{
    const OrderV2Model model = order(R"({"lines": [1, "x", {"kind": "refill_exchange"}]})");
    ASSERT_EQ(model.lines.size(), 1u);
    // Only kind is set, so comparing whole lines also holds the parsed line to the struct's own
    // defaults for the fields it did not receive.
    const OrderLineModel expected{.kind = QStringLiteral("refill_exchange")};
    EXPECT_EQ(model.lines[0], expected);
    EXPECT_EQ(model.lines[0].qty, 1);
    EXPECT_FALSE(model.lines[0].brandId);
    EXPECT_FALSE(model.lines[0].returnedBrandId);

    const OrderLineModel full = OrderLineModel::fromMap(ordered_json::parse(
        R"({"kind": "new_cylinder", "qty": 2.9, "unitPrice": 1900, "lineTotal": 3800,
            "brandId": 7, "brandNameSnapshot": "Nepal Gas", "returnedBrandId": null})"));
    // The fraction is cut off, not rounded: 2.9 gives 2, not 3.
    EXPECT_EQ(full.qty, 2);
    EXPECT_EQ(full.unitPrice, 1900);
    EXPECT_EQ(full.brandId, QStringLiteral("7"));
    // An explicit null reads the same as a missing key.
    EXPECT_FALSE(full.returnedBrandId);
}

TEST(OrderDocumentTest, CancellationAndRatingNeedTheirKeyField)
{
    // The key fields are reasonCode and stars: an object without its key field, or with null in
    // it, is dropped whole, so a note alone makes no cancellation. Stars are cut like quantities,
    // 4.7 to 4. The 0 in unrated rows is a filler that the loop does not compare.
    const struct
    {
        const char *json;
        bool cancelled;
        bool rated;
        qint64 stars;
    } cases[] = {
        {R"({"cancellation": {"note": "n"}})", false, false, 0},
        {R"({"cancellation": {"reasonCode": null}})", false, false, 0},
        {R"({"cancellation": {"reasonCode": "changed_mind"}})", true, false, 0},
        {R"({"rating": {"stars": null}})", false, false, 0},
        {R"({"rating": {"stars": 4.7}})", false, true, 4},
        {R"({"rating": {"stars": 5, "comment": "ok"}})", false, true, 5},
        {R"({"rating": 5, "cancellation": "x"})", false, false, 0},
    };
    for (const auto &testCase : cases) {
        const OrderV2Model model = order(testCase.json);
        EXPECT_EQ(model.cancellation.has_value(), testCase.cancelled) << testCase.json;
        EXPECT_EQ(model.rating.has_value(), testCase.rated) << testCase.json;
        // An empty optional must not be dereferenced, and the check above has already reported a
        // rating that is missing by mistake.
        if (model.rating) {
            EXPECT_EQ(model.rating->stars, testCase.stars) << testCase.json;
        }
    }
    const OrderV2Model cancelled = order(R"({"cancellation": {"reasonCode": "other"}})");
    EXPECT_EQ(cancelled.cancellation->reasonCode, u"other");
    EXPECT_EQ(cancelled.cancellation->note, u"");
    EXPECT_FALSE(cancelled.cancellation->byRole);
}

TEST(OrderDocumentTest, DatesAreInstantsAndPaymentIsPaidOnlyWhenExactlyPaid)
{
    const OrderV2Model utc = order(R"({"placedAt": "2026-03-01T10:15:00Z",
        "completedAt": "yesterday", "delivery": {"etaAt": "2026-03-01T12:00:00+05:45"},
        "payment": {"method": "credit", "state": "Paid"}})");
    ASSERT_TRUE(utc.placedAt);
    // QDateTime equality compares instants, so the expected value may be written in UTC whatever
    // time spec the model keeps.
    EXPECT_EQ(*utc.placedAt, QDateTime(QDate(2026, 3, 1), QTime(10, 15), Qt::UTC));
    // Text that is no date gives an empty optional; only a value that is not text at all fails the
    // document, as the next test shows.
    EXPECT_FALSE(utc.completedAt);
    ASSERT_TRUE(utc.delivery.etaAt);
    // The offset is taken off: 12:00 at +05:45 is 06:15 UTC.
    EXPECT_EQ(*utc.delivery.etaAt, QDateTime(QDate(2026, 3, 1), QTime(6, 15), Qt::UTC));
    EXPECT_EQ(utc.payment.method, u"credit");
    EXPECT_FALSE(utc.payment.isPaid());

    const OrderV2Model local = order(R"({"placedAt": "2026-03-01T10:15:00"})");
    ASSERT_TRUE(local.placedAt);
    // Without a Z or an offset the text is taken as local time, so the expected value is local too
    // and the check holds in any time zone.
    EXPECT_EQ(*local.placedAt, QDateTime(QDate(2026, 3, 1), QTime(10, 15), Qt::LocalTime));
    EXPECT_TRUE(order(R"({"payment": {"state": "paid"}})").payment.isPaid());
}

TEST(OrderDocumentTest, ANumberOrDateOfTheWrongKindFailsTheDocument)
{
    // Numbers are not read out of strings, nor dates out of numbers, booleans or objects. The bad
    // value may sit deep in a line or history entry, and the error still leaves fromMap for the
    // whole order.
    for (const char *bad : {
             R"({"lines": [{"qty": "5"}]})",
             R"({"totals": {"grandTotal": "100"}})",
             R"({"rating": {"stars": "4"}})",
             R"({"placedAt": 1700000000})",
             R"({"delivery": {"etaAt": true}})",
             R"({"statusHistory": [{"at": {}}]})",
         }) {
        EXPECT_THROW(order(bad), ModelFormatError) << bad;
    }
}

TEST(OrderDocumentTest, TheRequestFormOfALineCarriesOnlyWhatTheServerReads)
{
    // Prices, totals and the brand name snapshot are set in the first row but absent from its
    // expected text. An unset brandId or returnedBrandId leaves its key out instead of sending
    // null.
    const struct
    {
        OrderLineModel line;
        const char *intent;
    } cases[] = {
        {{.kind = QStringLiteral("new_cylinder"),
          .qty = 2,
          .unitPrice = 1900,
          .lineTotal = 3800,
          .brandId = QStringLiteral("b1"),
          .brandNameSnapshot = QStringLiteral("Nepal Gas")},
         R"({"kind":"new_cylinder","brandId":"b1","qty":2})"},
        {{.kind = QStringLiteral("refill_exchange"), .qty = 1},
         R"({"kind":"refill_exchange","qty":1})"},
        {{.kind = QStringLiteral("refill_exchange"),
          .qty = 3,
          .brandId = QStringLiteral("b1"),
          .returnedBrandId = QStringLiteral("b2")},
         R"({"kind":"refill_exchange","brandId":"b1","qty":3,"returnedBrandId":"b2"})"},
    };
    // The dump is compared as text, so the key order counts too: kind, brandId, qty,
    // returnedBrandId.
    for (const auto &testCase : cases)
        EXPECT_EQ(testCase.line.toIntentMap().dump(), testCase.intent);
}

TEST(OrderDocumentTest, QuoteAndListPageReadTheirOwnFields)
{
    // A dealer that is no object leaves the dealer id empty, and missing totals become zero, as in
    // an order.
    const OrderQuoteModel bare = OrderQuoteModel::fromMap(ordered_json::parse(R"({"dealer": 3})"));
    EXPECT_EQ(bare.dealerId, u"");
    EXPECT_EQ(bare.totals, OrderTotalsModel::zero());
    const OrderQuoteModel quote = OrderQuoteModel::fromMap(ordered_json::parse(
        R"({"dealer": {"id": 9, "displayName": "Shop"}, "lines": [null, {"kind": "delivery_fee",
            "lineTotal": 50}], "totals": {"grandTotal": 1950}})"));
    EXPECT_EQ(quote.dealerId, u"9");
    EXPECT_EQ(quote.dealerDisplayName, u"Shop");
    ASSERT_EQ(quote.lines.size(), 1u);
    EXPECT_EQ(quote.lines[0].lineTotal, 50);
    EXPECT_EQ(quote.totals.grandTotal, 1950);

    // The bare 2 is skipped without touching total, which is the server's own figure. A missing
    // page is 1, and the string "true" is not accepted as a boolean, so hasMore stays false
    // without an error.
    const OrderListPage page = OrderListPage::fromMap(
        ordered_json::parse(R"({"items": [{"id": 1}, 2], "total": 7, "hasMore": "true"})"));
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0].id, u"1");
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.total, 7);
    EXPECT_FALSE(page.hasMore);
}

}  // namespace
}  // namespace vorna::test
