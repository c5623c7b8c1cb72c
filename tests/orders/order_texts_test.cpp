// The order texts that several pages share.
#include "features/order/api/order_texts.h"
#include "features/order/api/order_v2_model.h"

#include "l10n/localizations_scope.h"

#include <nlohmann/json.hpp>

#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// The labels are looked up through a widget, so one with English applied serves as context for
// each test.
class OrderTextsTest : public testing::Test
{
protected:
    OrderTextsTest() { applyLocale(&m_context, QLocale(QStringLiteral("en"))); }
    QWidget m_context;
};

TEST_F(OrderTextsTest, TheHandlingLabelSaysHowTheDealerAnswered)
{
    // Placed and pending_docs orders await an answer. A cancelled order counts as the merchant's
    // doing when the cancellation names the dealer or is absent; when the customer cancelled, the
    // label falls through to the acceptance time. Whole minutes are shown, so 90 seconds give 1m.
    // The first accepted entry counts, as the later one at 11:00 would give 60m. Acceptance five
    // minutes before placing gives 0m instead of a negative number, and a missing entry or time
    // gives an empty label.
    const struct
    {
        const char *json;
        const char *label;
    } cases[] = {
        {R"({"status": "placed"})", "Awaiting merchant response"},
        {R"({"status": "pending_docs"})", "Awaiting merchant response"},
        {R"({"status": "cancelled"})", "Cancelled by merchant"},
        {R"({"status": "cancelled", "cancellation": {"reasonCode": "x", "byRole": "dealer"}})",
         "Cancelled by merchant"},
        {R"({"status": "cancelled", "cancellation": {"reasonCode": "x", "byRole": "customer"},
             "statusHistory": [{"status": "placed", "at": "2026-03-01T10:00:00Z"},
                               {"status": "accepted", "at": "2026-03-01T10:01:30Z"}]})",
         "Accepted in 1m"},
        {R"({"status": "accepted", "statusHistory": [
             {"status": "placed", "at": "2026-03-01T10:00:00Z"},
             {"status": "accepted", "at": "2026-03-01T10:01:30Z"},
             {"status": "accepted", "at": "2026-03-01T11:00:00Z"}]})",
         "Accepted in 1m"},
        {R"({"status": "delivered", "statusHistory": [
             {"status": "placed", "at": "2026-03-01T10:05:00Z"},
             {"status": "accepted", "at": "2026-03-01T10:00:00Z"}]})",
         "Accepted in 0m"},
        {R"({"status": "delivered", "statusHistory": [
             {"status": "placed", "at": "2026-03-01T10:00:00Z"}]})",
         ""},
        {R"({"status": "delivered", "statusHistory": [{"status": "placed"},
             {"status": "accepted", "at": "2026-03-01T10:00:00Z"}]})",
         ""},
    };
    for (const auto &testCase : cases) {
        // The documents carry only the fields the label depends on, so parsing has to cope with
        // the rest being absent.
        const OrderV2Model order = OrderV2Model::fromMap(ordered_json::parse(testCase.json));
        EXPECT_EQ(orderHandlingLabel(&m_context, order), QString::fromUtf8(testCase.label))
            << testCase.json;
    }
}

TEST_F(OrderTextsTest, PaymentLineAndPlacerTexts)
{
    EXPECT_EQ(orderPaymentMethodLabel(&m_context, QStringLiteral("cash")), u"Cash on delivery");
    EXPECT_EQ(orderPaymentMethodLabel(&m_context, QStringLiteral("credit")), u"Pay later");
    EXPECT_EQ(orderPaymentMethodLabel(&m_context, QStringLiteral("esewa")), u"Online payment");
    EXPECT_EQ(orderLineSummary(&m_context, {.kind = QStringLiteral("refill_exchange"),
                                            .qty = 2,
                                            .brandNameSnapshot = QStringLiteral("Nepal Gas")}),
              u"Cylinder exchange (Nepal Gas) x2");
    // A kind without a text of its own is shown as it came, and without a brand the brackets are
    // left out too.
    EXPECT_EQ(orderLineSummary(&m_context, {.kind = QStringLiteral("gift"), .qty = 1}), u"gift x1");
    const OrderV2Model agent = OrderV2Model::fromMap(
        ordered_json::parse(R"({"placedBy": {"name": "Ram", "roleTag": "agent"}})"));
    EXPECT_EQ(orderPlacedByText(&m_context, agent), u"Ordered by: Ram · Agent");
    const OrderV2Model merchant = OrderV2Model::fromMap(ordered_json::parse(R"({"placedBy": {}})"));
    // A placedBy object without fields still produces the line: the name is empty, which leaves
    // two spaces before the dot, and the missing role tag reads as Merchant.
    EXPECT_EQ(orderPlacedByText(&m_context, merchant), u"Ordered by:  · Merchant");
    // With no placedBy at all, the whole line is empty.
    EXPECT_EQ(orderPlacedByText(&m_context, OrderV2Model{}), u"");
}

}  // namespace
}  // namespace vorna::test
