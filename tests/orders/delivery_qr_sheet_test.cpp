// "Show delivery QR" on the order detail page, through the sheet the application provides,
// against the fake server.
#include "features/loyalty/presentation/widgets/delivery_qr_sheet.h"
#include "features/order/presentation/views/delivery_qr_opener.h"
#include "features/order/presentation/views/order_detail_page.h"

#include "core/frame/qr_code_view.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "open_sheet.h"
#include "orders_root.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Goes the whole way a customer does: the order detail page opens, its button is clicked, the page
// finds the provided opener, and the opener shows the sheet, which asks for the token. Answers
// have to be scripted before openSheet(), because opening the sheet sends the request.
class DeliveryQrSheetTest : public OrdersPageTest
{
protected:
    DeliveryQrSheetTest()
    {
        // Provided before a page opens, so that the detail page finds the opener when its button
        // is pressed.
        ProviderScope::of(&m_root->window).provide(&m_opener);
        // At a width of 1000 the code's side reaches its upper limit: 55 percent would be 550,
        // held to 260. The first test relies on this.
        m_root->window.resize(1000, 800);
    }

    // Opens the detail page of an order on its way and presses "Show delivery QR".
    DeliveryQrSheet *openSheet()
    {
        m_root->open(QStringLiteral("/OrderDetailPage"),
                     OrderV2Model::fromMap(orderJson("o1", "out_for_delivery")));
        auto *detail = page<OrderDetailPage>();
        EXPECT_NE(detail, nullptr);
        // Returns null when there is no page or no button, and the caller's ASSERT then stops the
        // test. An ASSERT in here could not, since it needs a function that returns void.
        if (!detail || !detail->deliveryQrButton())
            return nullptr;
        EXPECT_EQ(detail->deliveryQrButton()->args().label, u"Show delivery QR");
        QTest::mouseClick(detail->deliveryQrButton(), Qt::LeftButton);
        AppRootStandIn::settle();
        return openedSheet();
    }

    static DeliveryQrSheet *openedSheet() { return test::openSheet<DeliveryQrSheet>(); }

    void answer(const char *body)
    {
        m_server.on("GET", "/v2/orders/o1/qr-token", ScriptedResponse::json(200, body));
    }

    DeliveryQrOpener m_opener{.open = [](QWidget *context, const QString &orderId) {
        DeliveryQrSheet::open(context, orderId);
    }};
};

TEST_F(DeliveryQrSheetTest, ShowsTheTokenAsAQrCodeWithTheShortCodeBelowIt)
{
    answer(R"({"token":"h.eyJwdXJwb3NlIjoicXJfZGVsaXZlcnlfdmVyaWZ5In0.s","code":"482913"})");
    DeliveryQrSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->qrCode() != nullptr; }));
    // The smallest QR code is 21 modules wide, so more than 20 means that a real code was built.
    EXPECT_GT(sheet->qrCode()->modules(), 20);
    EXPECT_EQ(sheet->qrCode()->side(), 260);
    ASSERT_NE(sheet->codeText(), nullptr);
    EXPECT_EQ(sheet->codeText()->text(), u"482913");
    EXPECT_EQ(sheet->errorText(), nullptr);
}

TEST_F(DeliveryQrSheetTest, ACredentialWithoutACodeShowsTheQrAloneAndAMissingTokenTheError)
{
    // A null code counts as no code. A token that is missing or not a string, or a body that is
    // not an object, leads to the error. The third case also shows that a code without a token is
    // not displayed on its own.
    const struct
    {
        const char *body;
        bool qr;
    } cases[] = {
        {R"({"token":"a.b.c"})", true},
        {R"({"token":"a.b.c","code":null})", true},
        {R"({"code":"482913"})", false},
        {R"({"token":7})", false},
        {R"([])", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.body);
        answer(testCase.body);
        DeliveryQrSheet *sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        // Waits for either result, so that a wrong one fails in the checks below and not by
        // running into the timeout.
        ASSERT_TRUE(QTest::qWaitFor(
            [sheet] { return sheet->qrCode() != nullptr || sheet->errorText() != nullptr; }));
        EXPECT_EQ(sheet->qrCode() != nullptr, testCase.qr);
        EXPECT_EQ(sheet->codeText(), nullptr);
        if (!testCase.qr) {
            ASSERT_NE(sheet->errorText(), nullptr);
            EXPECT_EQ(sheet->errorText()->text(), u"Something went wrong. Please try again.");
        }
        // The sheet is closed and the page popped before the next case, so that openedSheet()
        // can't find this one again.
        VornaSheet::enclosing(sheet)->closeSheet();
        AppRootStandIn::settle();
        m_root->navigator->pop();
    }
}

TEST_F(DeliveryQrSheetTest, EachOpeningAsksTheServerAgainAndAClosedSheetShowsNoLateAnswer)
{
    answer(R"({"token":"a.b.c","code":"111111"})");
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        DeliveryQrSheet *sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->codeText() != nullptr; }));
        // The count equals the number of openings, so the token is fetched anew and not kept from
        // the opening before.
        EXPECT_EQ(m_server.requestCount("GET", "/v2/orders/o1/qr-token"), opening);
        VornaSheet::enclosing(sheet)->closeSheet();
        AppRootStandIn::settle();
        m_root->navigator->pop();
    }

    m_server.hold("GET", "/v2/orders/o1/qr-token");
    // A QPointer turns null when the sheet is destroyed, which makes it usable after the close.
    const QPointer<DeliveryQrSheet> closed = openSheet();
    ASSERT_FALSE(closed.isNull());
    // Closing comes before the held answer is released, so the answer is certain to be late.
    VornaSheet::enclosing(closed)->closeSheet();
    m_server.releaseHeld();
    // Either outcome ends the wait: the sheet is gone, or it has wrongly shown a code. The last
    // check tells which it was.
    ASSERT_TRUE(QTest::qWaitFor([&closed] { return closed.isNull() || closed->qrCode(); }));
    EXPECT_TRUE(closed.isNull());
}

// The three widths cover both limits and the range between: 55 percent of 1000 is 550, held to
// 260; of 400 it is 220, kept; of 200 it is 110, raised to 160.
TEST(DeliveryQrSheetSide, IsFiftyFivePercentOfTheWindowHeldTo160Through260)
{
    EXPECT_EQ(DeliveryQrSheet::qrSide(1000), 260);
    EXPECT_EQ(DeliveryQrSheet::qrSide(400), 220);
    EXPECT_EQ(DeliveryQrSheet::qrSide(200), 160);
}

}  // namespace
}  // namespace vorna::test
