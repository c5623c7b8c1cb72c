// The order composer driven end to end: the real page, holders and repositories on the
// fake server.
#include "features/insurance_capture/insurance_capture_routes.h"
#include "features/insurance_capture/presentation/insurance_document_capture_page.h"
#include "features/insurance_capture/presentation/insurance_document_cubit.h"
#include "features/ordering/api/brand_picker_bottom_sheet.h"
#include "features/ordering/presentation/compose/composer_form_row.h"
#include "features/ordering/presentation/compose/customer_orderb_page.h"
#include "features/ordering/presentation/compose/cylinder_half_full_bottom_sheet.h"
#include "features/ordering/presentation/compose/order_for_someone_else_sheet.h"
#include "features/ordering/presentation/compose/quantity_stepper_visual.h"
#include "features/ordering/presentation/compose/saved_address_picker_bottom_sheet.h"

#include "core/format/format_to_locale.h"
#include "core/frame/vorna_icon_button.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "composer_root.h"

#include <QCoreApplication>
#include <QPointer>

namespace vorna::test {
namespace {

// composer() looks the page up again at each call, so after a second openComposer it gives the new
// page, while a pointer kept from before still refers to the old one. snack() is empty when no
// snack bar shows.
class CustomerOrderbPageTest : public ComposerPageTest
{
protected:
    CustomerOrderbPage *composer() const { return page<CustomerOrderbPage>(); }
    QString snack() const
    {
        SnackPanel *panel = currentSnackBar(composer());
        return panel ? panel->message() : QString();
    }
};

// With both cylinder types on sale the page cannot settle the kind itself, so it opens without
// one, sends no quote and answers Continue with the type label as a snack. Choosing Full then
// fills in the rest: b1 is the first accepted brand and, with its charge override of 0, also the
// default returned brand.
TEST_F(CustomerOrderbPageTest, AFullAndHalfDealerOpensWithoutTypeAndFullAssignsTheFirstBrand)
{
    openComposer(true, composerCoverageJson());
    CustomerOrderbPage *page = composer();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->kind());
    ASSERT_TRUE(page->typeRow());
    EXPECT_TRUE(page->typeRow()->value().isEmpty());
    EXPECT_TRUE(page->returnedSection()->isHidden());
    EXPECT_EQ(quoteRequests(), 0);
    page->continueButton()->accessiblePress();
    EXPECT_EQ(snack(), l10n::ledgerTypeLbl(page));

    page->typeRow()->tap();
    auto *sheet = waitForSheet<CylinderHalfFullBottomSheet>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->fullOption());
    ASSERT_TRUE(sheet->halfOption());
    sheet->fullOption()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 1; }));
    EXPECT_EQ(page->kind(), u"refill_exchange");
    EXPECT_EQ(page->brand()->id, u"b1");
    EXPECT_EQ(lastQuoteBody(), R"({"lat":27.7,"lng":85.3,"lines":[{"kind":"refill_exchange",)"
                               R"("brandId":"b1","qty":1,"returnedBrandId":"b1"}]})");
    settleQuotes();
    EXPECT_EQ(page->typeRow()->value(), l10n::full(page));
    // Beta is missing because its policy has no override and falls back to the default charge of
    // 150.
    EXPECT_EQ(page->noChargeNames(), QStringList{"Alpha"});
    const QStringList texts = page->quoteTexts();
    EXPECT_TRUE(texts.contains(u"Cylinder exchange (Alpha) x1")) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(npr(page, 1950.0)));
}

// A dealer with one cylinder type leaves nothing to choose, so there is no type row and the first
// quote goes out without a tap. For new cylinders the brand is b2, the one whose policy has
// sellsNew.
TEST_F(CustomerOrderbPageTest, AHalfOnlyDealerStartsWithHalfAndNewCylindersShowTheInsuranceRow)
{
    openComposer(true, composerCoverageJson(false, true));
    EXPECT_FALSE(composer()->typeRow());
    EXPECT_EQ(composer()->kind(), u"half_refill");
    EXPECT_TRUE(composer()->insuranceRow()->isHidden());
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 1; }));

    openComposer(false, composerCoverageJson());
    CustomerOrderbPage *page = composer();
    EXPECT_EQ(page->kind(), u"new_cylinder");
    EXPECT_FALSE(page->insuranceRow()->isHidden());
    EXPECT_FALSE(page->noChargeBox());
    EXPECT_FALSE(page->returnedSection());
    // The server counts requests over the whole test, so the second visit's first quote is number
    // two.
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 2; }));
    EXPECT_EQ(
        lastQuoteBody(),
        R"({"lat":27.7,"lng":85.3,"lines":[{"kind":"new_cylinder","brandId":"b2","qty":1}]})");
}

// Through the capture's own route: the row opens the capture of the insurance document, and
// leaving it without a document keeps the order without one.
TEST_F(CustomerOrderbPageTest, TheInsuranceRowOpensTheCaptureOfTheInsuranceDocument)
{
    // This holder lives on the test's own stack and is gone before the fixture takes the pages
    // down, so the capture page has to be destroyed within the test body.
    InsuranceDocumentCubit documents;
    ProviderScope::of(&m_root->window).provide(&documents);
    addInsuranceCaptureRoutes(m_root->routes);
    openComposer(false, composerCoverageJson());
    CustomerOrderbPage *orderPage = composer();
    ASSERT_FALSE(orderPage->insuranceRow()->isHidden());
    orderPage->insuranceRow()->tap();
    InsuranceDocumentCapturePage *capture = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        capture = page<InsuranceDocumentCapturePage>();
        return capture != nullptr;
    }));
    EXPECT_EQ(capture->args().docType, u"beema");
    // A QPointer turns null when its object is destroyed, so it can show that the page is gone
    // where a plain pointer would dangle.
    const QPointer<InsuranceDocumentCapturePage> left = capture;
    m_root->navigator->pop();
    ASSERT_TRUE(waitUntil([&] { return composer() == orderPage; }));
    // The capture goes before the holder it reads.
    ASSERT_TRUE(waitUntil([&] {
        // Objects given to deleteLater are destroyed when their DeferredDelete event is delivered;
        // sending those events by hand makes that happen within this wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return left.isNull();
    }));
}

// An exchange has one line per cylinder, so the scripted answer can read the quantity from the
// body and price it at 1000 a cylinder. The answers are made to return in the wrong order: the
// quote for two is held for 200 ms while the one for three comes back at once.
TEST_F(CustomerOrderbPageTest, EachQuantityTapQuotesOnceAndALateAnswerNeverShows)
{
    openComposer(true, composerCoverageJson(true, false));
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 1; }));
    settleQuotes();
    m_server.onRequest("POST", "/v2/orders/quote", [](const RecordedRequest &request) {
        // Counting this text counts lines: three lines give 3, hence a total of 3000.
        const int qty = int(request.body.count(R"("qty":1)"));
        ScriptedResponse response = ScriptedResponse::json(
            200, nlohmann::ordered_json{{"totals", {{"grandTotal", qty * 1000}}}}.dump().c_str());
        if (qty == 2)
            response.delay = std::chrono::milliseconds(200);
        return response;
    });
    CustomerOrderbPage *page = composer();
    page->plusButton()->tap();
    page->plusButton()->tap();
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 3; }));
    EXPECT_EQ(page->returnedRows().size(), 3u);
    EXPECT_EQ(lastQuoteBody().count(R"({"kind":"refill_exchange","brandId":"b1","qty":1,)"
                                    R"("returnedBrandId":"b1"})"),
              3);
    ASSERT_TRUE(waitUntil([this] { return m_server.requests().size() >= 5; }));
    ASSERT_TRUE(waitUntil([this] { return m_create.state().is<OrderCreateQuoteReady>(); }));
    // The answer for two cylinders arrives last and is dropped.
    QTest::qWait(0);
    // Waiting for the running work to end lets the delayed answer come in first; checking sooner
    // would pass even if it later replaced 3000 with 2000.
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }, std::chrono::seconds(5)));
    AppRootStandIn::settle();
    EXPECT_EQ(quoteOf(m_create.state())->totals.grandTotal, 3000);
    EXPECT_TRUE(page->quoteTexts().contains(npr(page, 3000.0)));

    // The limits send nothing.
    page->minusButton()->tap();
    page->minusButton()->tap();
    // Two taps took the quantity from 3 down to 1, the lowest, so a third must leave this count as
    // it is.
    const int before = quoteRequests();
    page->minusButton()->tap();
    EXPECT_EQ(quoteRequests(), before);
    EXPECT_EQ(page->qty(), 1);
}

TEST_F(CustomerOrderbPageTest, APickedReturnedBrandIsQuotedAndAPaidBrandIsNamed)
{
    openComposer(true, composerCoverageJson(true, false));
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 1; }));
    settleQuotes();
    CustomerOrderbPage *page = composer();
    page->returnedRows()[0]->tap();
    auto *picker = waitForSheet<BrandPickerBottomSheet>();
    ASSERT_TRUE(picker);
    // Every real brand of the catalogue, not only the dealer's.
    EXPECT_EQ(picker->shownNames(), (QStringList{"Alpha", "Beta"}));
    // Row 1 is Beta: the picker keeps the catalogue's order and leaves out the brand named "--".
    picker->tapRow(1);
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 2; }));
    EXPECT_TRUE(lastQuoteBody().contains(R"("returnedBrandId":"b2")"));
    EXPECT_EQ(page->paidNote(), l10n::exchangePaidBrandNote(page, QStringLiteral("Beta")));
}

// The draft is put together from several sources: the route gives the address text, the address
// holder the street, building, floor and details, the recipient sheet the contact, and the quote
// the expected total.
TEST_F(CustomerOrderbPageTest, ContinueHandsOnTheQuotedOrderWithTheRecipientsNormalisedPhone)
{
    openComposer(true, composerCoverageJson(true, false));
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 1; }));
    settleQuotes();
    CustomerOrderbPage *page = composer();

    page->recipientRow()->tap();
    auto *sheet = waitForSheet<OrderForSomeoneElseSheet>();
    ASSERT_TRUE(sheet);
    sheet->confirmButton()->accessiblePress();
    EXPECT_FALSE(sheet->nameField()->errorText().isEmpty());
    sheet->nameField()->setText(QStringLiteral("  Ram  "));
    sheet->phoneField()->setText(QStringLiteral("9612345678"));
    sheet->confirmButton()->accessiblePress();
    EXPECT_EQ(sheet->phoneField()->errorText(), l10n::phoneMustBeNepal(sheet));
    // The country code, spaces and hyphen are dropped, so this reaches the draft as 9812345678.
    sheet->phoneField()->setText(QStringLiteral("+977 981-234 5678"));
    sheet->confirmButton()->accessiblePress();
    // Confirming a recipient quotes again even though the address is the same, so that quote is
    // settled before Continue is pressed.
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 2; }));
    settleQuotes();
    ASSERT_TRUE(page->recipient());
    EXPECT_EQ(page->recipientRow()->label(), l10n::recipientName(page) + ": Ram");

    m_clock.advance(std::chrono::hours(1));
    // Read after the clock has moved on an hour, so a requested date worked out when the page
    // opened would not match.
    const QDateTime tapped = m_clock.now().toLocalTime();
    page->noteField()->setText(QStringLiteral("ring twice"));
    // A chip replaces what was typed, so "ring twice" does not reach the instructions either.
    page->noteChips()[0]->accessiblePress();
    EXPECT_EQ(page->noteField()->text(), l10n::chipMorning(page));
    page->continueButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return !m_drafts.empty(); }));
    const OrderDraftModel &draft = m_drafts.front();
    EXPECT_EQ(draft.dealerId, u"d1");
    EXPECT_EQ(draft.order.expectedTotal, 1950);
    EXPECT_EQ(draft.order.contact.dump(), R"({"name":"Ram","phone":"9812345678"})");
    // The requested date is the moment of the tap plus the dealer's slaDays of 3, in local time
    // and exact to the millisecond.
    const std::string requested =
        tapped.addDays(3).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    EXPECT_EQ(draft.order.delivery.dump(),
              R"({"text":"Home, Kathmandu","street":"Lazimpat","building":"B2","floor":"3",)"
              R"("details":"blue gate","requestedDate":")" +
                  requested + R"(","requestedWindow":"9-12","instructions":")" +
                  l10n::chipMorning(page).toStdString() + R"("})");
    EXPECT_EQ(draft.order.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(draft.order.lat, 27.7);
}

// A saved address picked for the recipient has to move the quoted position and the delivery fields
// together, or the price would belong to another place.
TEST_F(CustomerOrderbPageTest, ARecipientsSavedAddressMovesTheQuoteAndTheDelivery)
{
    SavedAddressModel far;
    far.id = QStringLiteral("a9");
    far.location = QStringLiteral("Bhaktapur Durbar");
    far.locationRaw = QStringLiteral("27.67,85.42");
    far.addressStreet = QStringLiteral("Taumadhi");
    far.addressFloor = QStringLiteral("1");
    m_saved.addSavedAddress(far);
    m_server.on("GET", "/v2/coverage", ScriptedResponse::json(200, R"({"available":true})"));
    openComposer(true, composerCoverageJson(true, false));
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 1; }));
    settleQuotes();
    CustomerOrderbPage *page = composer();

    page->recipientRow()->tap();
    auto *sheet = waitForSheet<OrderForSomeoneElseSheet>();
    sheet->addressRow()->accessiblePress();
    auto *picker = waitForSheet<SavedAddressPickerBottomSheet>();
    ASSERT_TRUE(picker);
    picker->tiles()[0]->accessiblePress();
    // The pick does not reach the sheet at once, so the test waits for it before confirming.
    ASSERT_TRUE(waitUntil([sheet] { return sheet->pickedAddress().has_value(); }));
    sheet->nameField()->setText(QStringLiteral("Hari"));
    sheet->phoneField()->setText(QStringLiteral("9841234567"));
    sheet->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 2; }));
    EXPECT_TRUE(lastQuoteBody().startsWith(R"({"lat":27.67,"lng":85.42,)"));
    settleQuotes();

    page->continueButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return !m_drafts.empty(); }));
    const OrderDraftModel &draft = m_drafts.front();
    EXPECT_DOUBLE_EQ(draft.order.lat, 27.67);
    EXPECT_DOUBLE_EQ(draft.order.lng, 85.42);
    EXPECT_EQ(draft.order.delivery["text"], "Bhaktapur Durbar");
    EXPECT_EQ(draft.order.delivery["street"], "Taumadhi");
    EXPECT_EQ(draft.order.delivery["floor"], "1");
    // The saved address has no details, and the "blue gate" of the customer's own address must not
    // fill the gap.
    EXPECT_EQ(draft.order.delivery["details"], "");
    EXPECT_EQ(draft.order.contact.dump(), R"({"name":"Hari","phone":"9841234567"})");
}

// m_create outlives the page, so a quote from another visit can be waiting in it when the composer
// opens. Opening puts it back to the initial state, and as this dealer sells both types, no kind
// is chosen and no new quote starts that could hide the old one.
TEST_F(CustomerOrderbPageTest, AQuoteOfAnEarlierCompositionIsNeitherShownNorHandedOn)
{
    // What an earlier visit left in the shared holder.
    runTask(m_create.fetchQuote({OrderLineModel{.kind = "refill_exchange"}}, false, 1, 1));
    ASSERT_TRUE(m_create.state().is<OrderCreateQuoteReady>());
    m_server.on("POST", "/v2/orders/quote", ScriptedResponse::json(500, "{}"));
    openComposer(true, composerCoverageJson());
    CustomerOrderbPage *page = composer();
    EXPECT_TRUE(m_create.state().is<OrderCreateInitial>());
    EXPECT_TRUE(page->quoteTexts().isEmpty());
    page->continueButton()->accessiblePress();
    AppRootStandIn::settle();
    EXPECT_TRUE(m_drafts.empty());
}

// There are two ways to have no price: a dropped connection, which can be tried again, and a
// position that cannot be read, for which no request is sent. Continue explains them with
// different texts.
TEST_F(CustomerOrderbPageTest, AFailedQuoteOffersRetryAndAnUnusablePositionAsksForALocation)
{
    m_server.on("POST", "/v2/orders/quote", ScriptedResponse::dropped());
    openComposer(true, composerCoverageJson(true, false));
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 1; }));
    settleQuotes();
    CustomerOrderbPage *page = composer();
    EXPECT_TRUE(page->quoteTexts().contains(l10n::networkError(page)));
    ASSERT_TRUE(page->quoteRetry());
    page->continueButton()->accessiblePress();
    EXPECT_EQ(snack(), l10n::networkError(page));
    page->quoteRetry()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return quoteRequests() == 2; }));

    openComposer(true, composerCoverageJson(true, false), "nowhere");
    AppRootStandIn::settle();
    // Still the two requests of the first visit, as "nowhere" gives no coordinates to quote with.
    EXPECT_EQ(quoteRequests(), 2);
    composer()->continueButton()->accessiblePress();
    EXPECT_EQ(snack(), l10n::chooseYourLocation(composer()));
}

struct RedeemCase
{
    const char *summary;
    bool exchange;
    bool enabled;
};

class RedeemSwitchTest : public CustomerOrderbPageTest,
                         public testing::WithParamInterface<RedeemCase>
{
};

TEST_P(RedeemSwitchTest, NeedsAKnownRequirementThatTheBalanceMeets)
{
    const RedeemCase &c = GetParam();
    // Scripted before the page opens, because the fixture's own loyalty answer is a 500.
    m_server.on("GET", "/v2/me/loyalty", ScriptedResponse::json(200, c.summary));
    openComposer(c.exchange, composerCoverageJson(true, false));
    CustomerOrderbPage *page = composer();
    // The section appears in the refused cases too, so waiting for it keeps the switch from being
    // read before the summary has arrived.
    ASSERT_TRUE(waitUntil([page] { return !page->loyaltySection()->isHidden(); }));
    EXPECT_EQ(page->canRedeemNow(), c.enabled);
    EXPECT_EQ(page->redeemSwitch()->disabled(), !c.enabled);
    if (!c.exchange) {
        EXPECT_EQ(page->loyaltyHint()->text(), l10n::redeemPointsNewCylinderNote(page));
    }
}

// Redeeming takes an exchange and a balance that reaches a stated requirement: 50 with no
// requirement is refused, 50 against 40 is allowed, 30 against 40 is refused, and so is 50 against
// 40 when the order is for a new cylinder.
INSTANTIATE_TEST_SUITE_P(
    Summaries, RedeemSwitchTest,
    testing::Values(RedeemCase{R"({"balance":50})", true, false},
                    RedeemCase{R"({"balance":50,"pointsRequiredForRedemption":40})", true, true},
                    RedeemCase{R"({"balance":30,"pointsRequiredForRedemption":40})", true, false},
                    RedeemCase{R"({"balance":50,"pointsRequiredForRedemption":40})", false,
                               false}));

// Two of these delays return in the clock test below: a rise on a stepper built with true takes
// 1548 ms, and a fall on one built with false takes 340 ms.
TEST(QuantityStepperVisualTest, TheCountFollowsAfterTheFiguresPart)
{
    EXPECT_EQ(QuantityStepperVisual::delayMs(true, true), 1548);
    EXPECT_EQ(QuantityStepperVisual::delayMs(true, false), 612);
    EXPECT_EQ(QuantityStepperVisual::delayMs(false, true), 800);
    EXPECT_EQ(QuantityStepperVisual::delayMs(false, false), 340);
}

class QuantityStepperClockTest : public AppFixture
{
protected:
    AppRootStandIn m_root;
};

TEST_F(QuantityStepperClockTest, TwoQuickRisesJumpStraightToTheLastQuantity)
{
    QuantityStepperVisual stepper(2, true, &m_root.window);
    stepper.setQty(3);
    m_clock.advance(std::chrono::milliseconds(1000));
    // The second change starts the wait over: the first was due at 1548 ms, but with this call at
    // 1000 ms the count moves at 2548 ms, straight from 2 to 4.
    stepper.setQty(4);
    EXPECT_EQ(stepper.displayedQty(), 2);
    m_clock.advance(std::chrono::milliseconds(1547));
    EXPECT_EQ(stepper.displayedQty(), 2);
    m_clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(stepper.displayedQty(), 4);
    // A jump of five takes the same single wait as a step of one.
    stepper.setQty(9);
    m_clock.advance(std::chrono::milliseconds(1548));
    EXPECT_EQ(stepper.displayedQty(), 9);

    QuantityStepperVisual newCylinders(3, false, &m_root.window);
    newCylinders.setQty(2);
    m_clock.advance(std::chrono::milliseconds(339));
    EXPECT_EQ(newCylinders.displayedQty(), 3);
    m_clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(newCylinders.displayedQty(), 2);
}

}  // namespace
}  // namespace vorna::test
