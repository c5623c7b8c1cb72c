// The payment page driven end to end: the real page, creation holder and repositories on the
// fake server.
#include "features/ordering/presentation/compose/customer_orderb_page.h"
#include "features/ordering/presentation/payment/payment_choice_card.h"
#include "features/ordering/presentation/payment/payment_page.h"
#include "features/signature/presentation/my_signature_page.h"
#include "features/signature/presentation/signature_pad_controller.h"
#include "features/signature/signature_routes.h"

#include "core/format/format_to_locale.h"
#include "core/network/message_code.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"

#include "composer_root.h"

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds the error envelope of a refused create. The details key is left out completely unless
// given; a changed price uses it to carry the new figures.
QByteArray createError(const char *code, std::optional<ordered_json> details = std::nullopt)
{
    ordered_json error = {{"code", code}, {"message", "m"}};
    if (details)
        error["details"] = *details;
    return ordered_json{{"error", error}}.dump().c_str();
}

class PaymentPageTest : public ComposerPageTest
{
protected:
    PaymentPageTest()
    {
        // The real payment page in place of the composer tests' stand-in.
        addOrderRoutes(m_root->routes);
        addOrderingRoutes(m_root->routes);
        addSignatureRoutes(m_root->routes);
        m_root->routes.add(QStringLiteral("/OrderSuccessPage"),
                           [this](const RouteState &state, QWidget *parent) {
                               // The pointer form of any_cast gives null instead of throwing, so
                               // an opening without an order is simply not recorded.
                               if (const auto *order = std::any_cast<OrderV2Model>(&state.extra))
                                   m_placed.push_back(*order);
                               return new QWidget(parent);
                           });
        // By default there is no credit and no stored signature, so pay later and the signature
        // box start hidden. Tests that need either one replace these answers before opening the
        // page.
        m_server.on("GET", "/v2/me/credit", ScriptedResponse::json(200, R"({"items":[]})"));
        m_server.on("GET", "/v2/me/signature", ScriptedResponse::json(404, "{}"));
    }

    // Opens the page with a one-line draft for dealer d1 and an expected total of 1600. The page
    // is ready only once the credit check has ended, because that decides whether pay later is
    // offered. The pointer is tested first, since the page may not be on top yet.
    void openPayment()
    {
        OrderDraftModel draft{
            .dealerId = "d1",
            .order = {.contact = {{"phone", "9801234567"}},
                      .delivery = {{"text", "Home"}, {"instructions", ""}},
                      .expectedTotal = 1600,
                      .lat = 27.7,
                      .lng = 85.3,
                      .lines = {OrderLineModel{.kind = "refill_exchange",
                                               .qty = 1,
                                               .brandId = QStringLiteral("b1"),
                                               .returnedBrandId = QStringLiteral("b1")}}}};
        m_root->open(QStringLiteral("/PaymentPage"), draft);
        ASSERT_TRUE(waitUntil([this] { return page() && !page()->checkingPayLater(); }));
        AppRootStandIn::settle();
    }
    // This plain method hides the base template of the same name, so the template has to be called
    // with its class name.
    PaymentPage *page() const { return OrdersPageTest::page<PaymentPage>(); }
    // Collects the creates in the order they were sent, so index 0 is the first attempt and the
    // size tells whether anything was sent twice.
    QList<QByteArray> createBodies() const
    {
        QList<QByteArray> bodies;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == "POST" && request.path == "/v2/orders")
                bodies.push_back(request.body);
        }
        return bodies;
    }

    // One entry for each time the success page opened with an order; waiting for it to fill is how
    // tests learn that a create went through.
    std::vector<OrderV2Model> m_placed;
};

TEST_F(PaymentPageTest, ConfirmSendsTheDraftWithTheExpectedTotalAndReplacesThePage)
{
    m_server.on("POST", "/v2/orders", ScriptedResponse::json(201, R"({"_id":"o9"})"));
    openPayment();
    EXPECT_EQ(page()->totalText()->text(), npr(page(), 1600.0));
    EXPECT_TRUE(page()->cashCard()->isSelected());
    EXPECT_TRUE(page()->payLaterCard()->isHidden());
    EXPECT_TRUE(page()->signatureBox()->isHidden());
    EXPECT_FALSE(page()->addSignatureRow()->isHidden());
    // A double click sends one create.
    page()->confirmButton()->accessiblePress();
    page()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return !m_placed.empty(); }));
    const QList<QByteArray> bodies = createBodies();
    ASSERT_EQ(bodies.size(), 1);
    // The comparison is byte for byte, so it pins the key order and the absence of unset fields as
    // well as the values. The payment method comes from the page's cash selection, not from the
    // draft, and no signature key is sent.
    EXPECT_EQ(bodies[0],
              R"({"lat":27.7,"lng":85.3,"lines":[{"kind":"refill_exchange","brandId":"b1",)"
              R"("qty":1,"returnedBrandId":"b1"}],"delivery":{"text":"Home","instructions":""},)"
              R"("contact":{"phone":"9801234567"},"expectedTotal":1600,"paymentMethod":"cash"})");
    EXPECT_EQ(m_placed[0].id, u"o9");
    EXPECT_EQ(m_root->navigator->locations().last(), u"/OrderSuccessPage");
    // The success page took the payment page's place, so going back cannot reach a form that was
    // already sent.
    EXPECT_FALSE(m_root->navigator->locations().contains(u"/PaymentPage"));
}

// The create's answer is lost and, while it is read back, the customer goes back to the
// composer: the order, which the dealer has accepted meanwhile, opens in the composer's place.
TEST_F(PaymentPageTest, AnOrderFoundAfterGoingBackOpensFromTheComposerThoughAlreadyAccepted)
{
    std::vector<ordered_json> placed;
    const std::string now = m_clock.now().toUTC().toString(Qt::ISODateWithMs).toStdString();
    // The order is stored before the connection drops, as when a server finishes its work but the
    // answer is lost. Its lines and total are copied from the request, so the listed order matches
    // what was sent.
    m_server.onRequest("POST", "/v2/orders", [&](const RecordedRequest &request) {
        const ordered_json body = ordered_json::parse(request.body.toStdString());
        placed.push_back(orderJson("o9", "placed",
                                   {{"dealerId", "d1"},
                                    {"lines", body["lines"]},
                                    {"totals", {{"grandTotal", body["expectedTotal"]}}},
                                    {"payment", {{"method", "cash"}}},
                                    {"placedAt", now}}));
        return ScriptedResponse::dropped();
    });
    // The status is changed on a copy, so the list reports the order as accepted although it was
    // stored as placed.
    m_server.onRequest("GET", "/v2/orders", [&](const RecordedRequest &) {
        std::vector<ordered_json> listed = placed;
        for (ordered_json &order : listed)
            order["status"] = "accepted";
        return ScriptedResponse::json(200, pageJson(listed, qint64(listed.size()), false));
    });
    // Holding the list answer keeps the read-back open long enough to check the button and leave
    // the page.
    m_server.hold("GET", "/v2/orders");
    openComposer(true, composerCoverageJson(true, false));
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 1; }));
    settleQuotes();
    // The pointer is kept to prove below that going back returns to this very page and not a new
    // one.
    auto *composer = OrdersPageTest::page<CustomerOrderbPage>();
    composer->continueButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return page() && !page()->checkingPayLater(); }));
    page()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return m_server.requestCount("GET", "/v2/orders") == 1; }));
    AppRootStandIn::settle();
    // While the outcome is unknown, the button says that it is checking instead of offering
    // another confirm.
    EXPECT_EQ(page()->confirmButton()->args().label, l10n::writeChecking(page()));

    m_root->navigator->back();
    ASSERT_EQ(m_root->navigator->currentPage(), composer);
    // The answer arrives only now, when the payment page has already been left.
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([this] { return !m_placed.empty(); }));
    EXPECT_EQ(m_placed[0].id, u"o9");
    EXPECT_EQ(m_placed[0].status, OrderStatus::accepted);
    EXPECT_EQ(m_root->navigator->locations().last(), u"/OrderSuccessPage");
    // Joining the locations makes this a substring search, so a composer location with something
    // appended would be found as well.
    EXPECT_FALSE(m_root->navigator->locations().join(u' ').contains(u"/CustomerOrderbPage"));
    // The lost answer is settled by reading the list, not by sending the order again.
    EXPECT_EQ(createBodies().size(), 1);
}

TEST_F(PaymentPageTest, AChangedPriceIsShownAndTheNextConfirmSendsIt)
{
    // The refusal carries the new total, 1650 against the draft's 1600, which the page takes over.
    const ordered_json fresh = {{"lines", ordered_json::array()},
                                {"totals", {{"grandTotal", 1650}}}};
    m_server.on("POST", "/v2/orders",
                ScriptedResponse::json(409, createError("priceChanged", fresh)));
    openPayment();
    page()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return page()->expectedTotal() == 1650; }));
    AppRootStandIn::settle();
    EXPECT_EQ(page()->totalText()->text(), npr(page(), 1650.0));
    // The literal text pins the format itself; the check above only shows that the page uses the
    // same formatter.
    EXPECT_EQ(page()->totalText()->text(), u"Rs 1,650");
    SnackPanel *snack = currentSnackBar(page());
    ASSERT_TRUE(snack);
    EXPECT_EQ(snack->message(), l10n::priceHasChangedPleaseReview(page()));
    // A changed price is not kept as an error: the holder is back at its start, ready for another
    // confirm. Nothing is resent until the customer presses again, so there is still a single
    // create.
    EXPECT_TRUE(m_create.state().is<OrderCreateInitial>());
    EXPECT_EQ(createBodies().size(), 1);

    m_server.on("POST", "/v2/orders", ScriptedResponse::json(201, R"({"_id":"o9"})"));
    page()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return !m_placed.empty(); }));
    // Index 1 is the second create, which must carry the total shown after the change.
    EXPECT_TRUE(createBodies()[1].contains(R"("expectedTotal":1650)"));
}

TEST_F(PaymentPageTest, ADeclinedPayLaterSaysWhyAndPaysCashWithOneMoreCreate)
{
    // Only entries of the draft's dealer d1 matter, not the one of d2. Neither d1 entry has a
    // positive limit, one being 0 and the other absent, yet the card appears, so a positive limit
    // is not a condition for offering it.
    m_server.on("GET", "/v2/me/credit",
                ScriptedResponse::json(200, R"({"items":[{"dealerId":"d2","limitAmount":9},)"
                                            R"({"dealerId":"d1","limitAmount":0},)"
                                            R"({"dealerId":"d1"}]})"));
    openPayment();
    ASSERT_FALSE(page()->payLaterCard()->isHidden());
    page()->payLaterCard()->tap();
    EXPECT_EQ(page()->paymentMethod(), u"credit");
    EXPECT_TRUE(page()->payLaterCard()->isSelected());
    EXPECT_FALSE(page()->cashCard()->isSelected());

    // The texts are copied into QStrings up front, because the page they are read from is replaced
    // before the second round.
    const struct
    {
        const char *code;
        QString body;
    } cases[] = {
        {"payLaterNotAvailable", l10n::payLaterNotAvailableMsg(page())},
        {"creditLimitExceeded", l10n::payDeclinedBody(page())},
    };
    // Counts the creates expected so far. Each round adds two, the declined one and the cash one,
    // so the rounds end at 2 and 4, and creates - 1 is the index of the latest body.
    int creates = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Clearing makes the wait further down see this round's order, not the one left from the
        // round before.
        m_placed.clear();
        m_server.on("POST", "/v2/orders", ScriptedResponse::json(403, createError(c.code)));
        // In the first round the card is already selected; a second tap must leave it so, as the
        // create is still expected to say credit.
        page()->payLaterCard()->tap();
        page()->confirmButton()->accessiblePress();
        ASSERT_TRUE(waitUntil([this] { return page()->declinedView() != nullptr; }));
        creates += 1;
        EXPECT_TRUE(createBodies()[creates - 1].contains(R"("paymentMethod":"credit")"));
        EXPECT_EQ(page()->declinedBody(), c.body);

        m_server.on("POST", "/v2/orders", ScriptedResponse::json(201, R"({"_id":"o1"})"));
        // The button on the declined view sends the cash create directly, without a return to the
        // payment choices.
        page()->declinedView()->actionButton()->accessiblePress();
        creates += 1;
        ASSERT_TRUE(waitUntil([this] { return !m_placed.empty(); }));
        ASSERT_EQ(createBodies().size(), creates);
        EXPECT_TRUE(createBodies().last().contains(R"("paymentMethod":"cash")"));
        // The success page has replaced the payment page, so the next round needs a new one; after
        // the last round, at 4, none is needed.
        if (creates < 4)
            openPayment();
    }
}

TEST_F(PaymentPageTest, TheSavedSignatureStartsUntickedAndSignsOnlyWhenTicked)
{
    // The body is not a real image, yet the page counts it as a stored signature.
    m_server.on("GET", "/v2/me/signature",
                ScriptedResponse{.status = 200,
                                 .headers = {{"Content-Type", "image/png"}},
                                 .body = "PNGDATA",
                                 .delay = {},
                                 .dropConnection = false,
                                 .bodyCutAfter = std::nullopt});
    // The refusal keeps the page open, so the same page can confirm a second time with the box
    // ticked.
    m_server.on("POST", "/v2/orders", ScriptedResponse::json(400, createError("invalidLines")));
    openPayment();
    // openPayment waits for the credit check only, so the signature needs a wait of its own.
    ASSERT_TRUE(waitUntil([this] { return page()->hasSignature(); }));
    AppRootStandIn::settle();
    EXPECT_FALSE(page()->signatureBox()->isHidden());
    EXPECT_FALSE(page()->signatureBox()->isSelected());
    page()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return m_create.state().is<OrderCreateError>(); }));
    AppRootStandIn::settle();
    // Unticked means that the key is absent, not sent as false.
    EXPECT_FALSE(createBodies()[0].contains("signWithSaved"));
    EXPECT_EQ(page()->errorText()->text(), messageCode(u"invalidLines", page()));
    EXPECT_FALSE(page()->errorText()->isHidden());

    page()->signatureBox()->tap();
    page()->confirmButton()->accessiblePress();
    // The answer is still the refusal, so the wait counts requests instead of placed orders.
    ASSERT_TRUE(waitUntil([this] { return createBodies().size() == 2; }));
    EXPECT_TRUE(createBodies()[1].endsWith(R"("paymentMethod":"cash","signWithSaved":true})"));
}

// The signature request answers 404 at first, so the box starts hidden. Only a fresh load after
// coming back can reveal it.
TEST_F(PaymentPageTest, ASignatureStoredFromThePaymentPageIsOfferedOnReturn)
{
    m_server.on("PUT", "/v2/me/signature", ScriptedResponse::json(200, "{}"));
    openPayment();
    EXPECT_TRUE(page()->signatureBox()->isHidden());
    QTest::mouseClick(page()->addSignatureRow(), Qt::LeftButton);
    // The signature page runs its own load on opening; drawing waits until that has finished.
    ASSERT_TRUE(waitUntil([this] {
        auto *signature = OrdersPageTest::page<MySignaturePage>();
        return signature && !signature->cubit().state().loading;
    }));
    auto *signature = OrdersPageTest::page<MySignaturePage>();
    // Two points make one stroke, so the pad has something to export.
    signature->pad()->start(QPointF(40, 40));
    signature->pad()->add(QPointF(90, 60));
    // The pad's own image becomes what the server returns from now on. It is set before saving so
    // that a read after the save already finds it, and the JSON content type is replaced to match
    // the body.
    ScriptedResponse stored = ScriptedResponse::json(200, signature->pad()->toPng());
    stored.headers = {{"Content-Type", "image/png"}};
    m_server.on("GET", "/v2/me/signature", stored);
    signature->saveButton()->accessiblePress();
    // Both flags are needed: changed says that the signature was stored, and not busy that the
    // save has ended, so going back does not interrupt it.
    ASSERT_TRUE(waitUntil([signature] { return signature->cubit().state().changed &&
                                               !signature->cubit().state().busy; }));
    m_root->navigator->back();
    ASSERT_TRUE(waitUntil([this] { return page() && page()->hasSignature(); }));
    AppRootStandIn::settle();
    EXPECT_FALSE(page()->signatureBox()->isHidden());
    // Even a signature drawn a moment ago is only offered; signing the order still takes a tick.
    EXPECT_FALSE(page()->signatureBox()->isSelected());
}

}  // namespace
}  // namespace vorna::test
