// The order detail page driven as a user drives it: the real page, the shared action holder
// and the repository against the fake server.
#include "features/order/api/cancel_reason_bottom_sheet.h"
#include "features/order/presentation/views/order_detail_page.h"
#include "features/order/presentation/views/widget/order_history_timeline.h"
#include "features/order/presentation/views/widget/order_rating_bottom_sheet.h"
#include "features/safety/api/my_cylinder_repository.h"
#include "features/insurance/insurance_routes.h"
#include "features/insurance/presentation/insurance_page.h"
#include "features/insurance/presentation/widgets/policy_card.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/notifications/order_change_signal.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "l10n_test_support.h"
#include "orders_root.h"
#include "shown_texts.h"

#include <QComboBox>
#include <QLineEdit>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Opens the page through the root's navigator and finds sheets and snacks in the live window, so a
// test clicks what is really shown. Answers are scripted before the click that needs them; the
// page then takes the returned order, and tests wait for that change before they check the
// widgets.
class OrderDetailPageTest : public OrdersPageTest
{
protected:
    // A missing page is recorded with EXPECT because ASSERT needs a function that returns void.
    // The caller still gets the null pointer.
    OrderDetailPage *open(const ordered_json &json)
    {
        m_root->open(QStringLiteral("/OrderDetailPage"), OrderV2Model::fromMap(json));
        OrderDetailPage *shown = page<OrderDetailPage>();
        EXPECT_NE(shown, nullptr);
        return shown;
    }
    template <typename Sheet> Sheet *sheet() const { return m_root->window.findChild<Sheet *>(); }
    // No panel and an empty message both read as an empty string, so comparing with "" means that
    // no text is shown.
    QString snack() const
    {
        SnackPanel *panel = currentSnackBar(page<OrderDetailPage>());
        return panel ? panel->message() : QString();
    }
    // Searches from the newest request back, because a GET may follow the POST and the last
    // request need not be the action. The result is empty when nothing was posted.
    QByteArray lastPost() const
    {
        for (auto request = m_server.requests().rbegin(); request != m_server.requests().rend();
             ++request) {
            if (request->method == "POST")
                return request->body;
        }
        return {};
    }
    // A null widget records a failure and leaves only this helper; the calling test goes on.
    // Settling after the click gives the page time to react before the next line looks at it.
    static void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }
    // The path is fixed to o1, so the opened order must have that id. The given order is the state
    // after the action, which the page is expected to adopt.
    void answerAction(const char *path, const ordered_json &order)
    {
        m_server.on("POST", QByteArray("/v2/orders/o1/") + path,
                    ScriptedResponse::json(200, QByteArray::fromStdString(order.dump())));
    }
};

TEST_F(OrderDetailPageTest, WhatEachStatusOffersTheCustomerAndWhatAnAdministratorSees)
{
    // Cancelling is offered while the order is placed or accepted, tracking while it is out for
    // delivery or has arrived, and rating, incident and stamp once it is delivered. An
    // administrator gets none of these, even where a customer would, but the invoice is there in
    // every row.
    const struct
    {
        const char *status;
        const char *role;
        bool track, cancel, rate, incident, stamp;
    } cases[] = {
        {"placed", "customer", false, true, false, false, false},
        {"accepted", "customer", false, true, false, false, false},
        {"out_for_delivery", "customer", true, false, false, false, false},
        {"arrived", "owner", true, false, false, false, false},
        {"failed_delivery", "customer", false, false, false, false, false},
        {"cancelled", "customer", false, false, false, false, false},
        {"delivered", "customer", false, false, true, true, true},
        {"delivered", "admin", false, false, false, false, false},
        {"accepted", "admin", false, false, false, false, false},
        {"out_for_delivery", "admin", false, false, false, false, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.status) + " / " + testCase.role);
        // The role is set before the page opens, so the page is built for that role from the
        // start.
        signInAs(testCase.role);
        OrderDetailPage *shown = open(orderJson("o1", testCase.status));
        EXPECT_EQ(shown->trackButton() != nullptr, testCase.track);
        EXPECT_EQ(shown->cancelButton() != nullptr, testCase.cancel);
        EXPECT_EQ(shown->rateButton() != nullptr, testCase.rate);
        EXPECT_EQ(shown->incidentCard() != nullptr, testCase.incident);
        EXPECT_EQ(shown->stampCard() != nullptr, testCase.stamp);
        EXPECT_NE(shown->invoiceButton(), nullptr);
        EXPECT_EQ(shown->appBar()->title(), u"ORD-o1");
        m_root->navigator->pop();
    }
}

TEST_F(OrderDetailPageTest, TheContactCardShowsTheAgentOnTheWayAndTheDealerOtherwise)
{
    // Both names are empty so that the fallback texts show: "Everest Gas" for the dealer and
    // "Contact merchant" for the agent.
    const ordered_json dealer = {{"name", ""}, {"phone", "9800000001"}};
    const ordered_json agent = {{"name", ""}, {"phone", "9800000002"}};
    // Once the order is out for delivery only the agent counts. An agent without a phone number,
    // or no agent at all, gives no card, although the dealer's number is present in both rows.
    const struct
    {
        const char *status;
        ordered_json extra;
        const char *shownName;  // none: no card
    } cases[] = {
        {"accepted", {{"dealerContact", dealer}}, "Everest Gas"},
        {"out_for_delivery",
         {{"dealerContact", dealer}, {"assignedAgent", agent}},
         "Contact merchant"},
        {"out_for_delivery",
         {{"dealerContact", dealer}, {"assignedAgent", {{"name", "Hari"}, {"phone", ""}}}},
         nullptr},
        {"out_for_delivery", {{"dealerContact", dealer}}, nullptr},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.extra.dump());
        OrderDetailPage *shown = open(orderJson("o1", testCase.status, testCase.extra));
        EXPECT_EQ(shown->contactCard() != nullptr, testCase.shownName != nullptr);
        if (testCase.shownName) {
            EXPECT_TRUE(shown->shownTexts().contains(QString::fromUtf8(testCase.shownName)));
            const auto *call = shown->contactCard()->findChild<VornaIconButton *>();
            ASSERT_NE(call, nullptr);
            // The button shows an icon only, so its accessible name is what a screen reader has to
            // go by.
            EXPECT_EQ(call->accessibleName(), u"Call");
        }
        m_root->navigator->pop();
    }
}

TEST_F(OrderDetailPageTest, AnUntouchedRatingSheetSendsFiveStarsAndTheStarsReplaceTheButton)
{
    // The page opens with the unrated order, so the rating it shows later can only come from this
    // answer.
    ordered_json rated = orderJson("o1", "delivered", {{"rating", {{"stars", 5}}}});
    answerAction("rate", rated);
    OrderDetailPage *shown = open(orderJson("o1", "delivered"));
    click(shown->rateButton());
    OrderRatingBottomSheet *rating = sheet<OrderRatingBottomSheet>();
    ASSERT_NE(rating, nullptr);
    // Five stars are chosen before any touch, which is why confirming at once sends a 5.
    EXPECT_EQ(rating->stars(), 5);
    click(rating->confirmButton());
    // The click returns before the answer is in, so the checks below must wait until the page has
    // taken the rated order.
    ASSERT_TRUE(waitUntil([&] { return shown->order().rating.has_value(); }));
    EXPECT_EQ(lastPost(), R"({"stars":5,"comment":""})");
    EXPECT_EQ(snack(), u"Thanks for rating your order!");
    EXPECT_EQ(shown->rateButton(), nullptr);
    EXPECT_NE(shown->ratingStars(), nullptr);
}

TEST_F(OrderDetailPageTest, ThirdStarAndACommentOfSpacesAreSentAsChosen)
{
    answerAction("rate", orderJson("o1", "delivered", {{"rating", {{"stars", 3}}}}));
    OrderDetailPage *shown = open(orderJson("o1", "delivered"));
    click(shown->rateButton());
    OrderRatingBottomSheet *rating = sheet<OrderRatingBottomSheet>();
    ASSERT_NE(rating, nullptr);
    // Stars are counted from 1: after this click star 3 is filled and star 4 is only an outline.
    click(rating->star(3));
    EXPECT_EQ(rating->stars(), 3);
    EXPECT_EQ(rating->star(3)->args().icon.name, u"star");
    EXPECT_EQ(rating->star(4)->args().icon.name, u"star_border");
    // The two spaces must reach the server as typed; trimming them would send an empty comment.
    QTest::keyClicks(rating->comment()->findChild<QLineEdit *>(), QStringLiteral("  "));
    click(rating->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return shown->order().rating.has_value(); }));
    EXPECT_EQ(lastPost(), R"({"stars":3,"comment":"  "})");
}

TEST_F(OrderDetailPageTest, ADismissedSheetSendsNothing)
{
    OrderDetailPage *shown = open(orderJson("o1", "delivered"));
    click(shown->rateButton());
    VornaSheet *opened = m_root->window.findChild<VornaSheet *>();
    ASSERT_NE(opened, nullptr);
    // Closes the sheet without its confirm button, so no rating was chosen and none may be sent.
    opened->closeSheet();
    AppRootStandIn::settle();
    // The list must be empty altogether, so opening the page with a given order may not send a
    // request either.
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_NE(shown->rateButton(), nullptr);
}

TEST_F(OrderDetailPageTest, CancellingAnAcceptedOrderSendsTheFirstCustomerReason)
{
    // The cancelled order in the answer is what changes the page; the click on confirm alone does
    // not.
    answerAction("transition", orderJson("o1", "cancelled",
                                         {{"cancellation", {{"reasonCode", "changed_mind"}}}}));
    OrderDetailPage *shown = open(orderJson("o1", "accepted"));
    click(shown->cancelButton());
    CancelReasonBottomSheet *reasons = sheet<CancelReasonBottomSheet>();
    ASSERT_NE(reasons, nullptr);
    // The order of the list matters as well as its content, because the first code is the one
    // selected when the sheet opens.
    EXPECT_EQ(CancelReasonBottomSheet::reasonCodes(true),
              (QStringList{"changed_mind", "got_gas_elsewhere", "wrong_details", "taking_too_long",
                           "other"}));
    EXPECT_EQ(reasons->selected(), u"changed_mind");
    // Confirmed without touching the list, so the preselected reason is sent, together with an
    // empty note.
    click(reasons->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return shown->order().status == OrderStatus::cancelled; }));
    EXPECT_EQ(lastPost(), R"({"to":"cancelled","reasonCode":"changed_mind","note":""})");
    EXPECT_EQ(snack(), u"Action completed");
    EXPECT_EQ(shown->cancelButton(), nullptr);
    // The rebuilt column shows on the next turn of the event loop.
    EXPECT_TRUE(waitUntil([&] { return shown->shownTexts().contains(u"Cancelled"); }));
}

TEST_F(OrderDetailPageTest, ReasonLabelsCoverBothListsAndUnknownCodesReadOther)
{
    QWidget context;
    // A code in neither list, such as legacy_code, must still get a readable label and falls back
    // to "Other".
    const struct
    {
        const char *code;
        const char *label;
    } cases[] = {{"out_of_stock", "Out of stock"},
                 {"changed_mind", "I changed my mind"},
                 {"wrong_details", "Wrong address or details"},
                 {"other", "Other"},
                 {"legacy_code", "Other"}};
    for (const auto &testCase : cases)
        EXPECT_EQ(cancelReasonLabel(&m_root->window, QString::fromUtf8(testCase.code)),
                  QString::fromUtf8(testCase.label));
    // The other list, asked for with false, starts with its own reason, so the two lists have
    // different preselected codes.
    EXPECT_EQ(CancelReasonBottomSheet::reasonCodes(false).first(), u"out_of_stock");
}

TEST_F(OrderDetailPageTest, OutcomesOfOtherPagesUpdateTheOrderWithoutASnackHere)
{
    answerAction("mark-paid", orderJson("o1", "delivered", {{"payment", {{"state", "paid"}}}}));
    m_server.on("POST", "/v2/orders/o1/rate",
                ScriptedResponse::json(409, R"({"error": {"code": "orderInvalidTransition"}})"));
    OrderDetailPage *shown = open(orderJson("o1", "delivered"));
    // A fresh origin stands for an action started elsewhere. The page takes over the paid order
    // because the id matches, but leaves the snack to the one who started the action.
    runTask(m_actions.markPaid(QStringLiteral("o1"), OrderActionCubit::newOrigin()));
    AppRootStandIn::settle();
    EXPECT_TRUE(shown->order().payment.isPaid());
    EXPECT_EQ(snack(), u"");
    // The same holds for a failure: the refused rating from another origin must not show an error
    // here.
    runTask(m_actions.rate(QStringLiteral("o1"), QString(), 4, OrderActionCubit::newOrigin()));
    AppRootStandIn::settle();
    EXPECT_EQ(snack(), u"");
}

TEST_F(OrderDetailPageTest, AnOrderChangeTakesTheFreshCopyAlsoWithTheSameStatus)
{
    // The fresh copy is still delivered and differs only in its rating. A page that compared the
    // status alone would miss the change and keep the rate button.
    m_server.on("GET", "/v2/orders/o1",
                ScriptedResponse::json(
                    200, QByteArray::fromStdString(
                             orderJson("o1", "delivered", {{"rating", {{"stars", 2}}}}).dump())));
    OrderDetailPage *shown = open(orderJson("o1", "delivered"));
    // No action runs here; the announcement alone must make the page fetch its order again.
    OrderChangeSignal::notify();
    ASSERT_TRUE(waitUntil([&] { return shown->order().rating.has_value(); }));
    AppRootStandIn::settle();
    EXPECT_EQ(shown->rateButton(), nullptr);
    EXPECT_NE(shown->ratingStars(), nullptr);
}

TEST_F(OrderDetailPageTest, ALanguageChangeRelabelsThePageAndKeepsTheOpenForm)
{
    OrderDetailPage *shown = open(orderJson("o1", "delivered"));
    click(shown->stampAdd());
    QLineEdit *year = shown->stampYear()->findChild<QLineEdit *>();
    // The text is selected first so that the 9 replaces what the field holds; otherwise it would
    // be added to it.
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("9"));
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_TRUE(shown->shownTexts().contains(catalogueText("ne", "orderDetails")));
    EXPECT_TRUE(shown->stampFormOpen());
    // The field is asked for again, because relabelling may have built a new one; the old pointer
    // is not used after the change. The typed 9 must survive either way.
    ASSERT_NE(shown->stampYear(), nullptr);
    EXPECT_EQ(shown->stampYear()->findChild<QLineEdit *>()->text(), u"9");
}

TEST_F(OrderDetailPageTest, AnOpenPageRelabelsAsAPageOpenedInTheNewLanguageShows)
{
    const ordered_json agent = {{"name", ""}, {"phone", "9800000002"}};
    // The rows cover different parts of the page: the contact card with its fallback name, the
    // open stamp form, and an order that can still be cancelled.
    const struct
    {
        const char *status;
        ordered_json extra;
        bool stampForm;
    } cases[] = {
        {"out_for_delivery", {{"assignedAgent", agent}}, false},
        {"delivered", ordered_json::object(), true},
        {"placed", ordered_json::object(), false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.status);
        const ordered_json order = orderJson("o1", testCase.status, testCase.extra);
        OrderDetailPage *shown = open(order);
        if (testCase.stampForm)
            click(shown->stampAdd());
        // The texts are read in two ways, from the page itself and with the helper over its
        // widgets, so both can be compared after each change of language.
        const QStringList english = shown->shownTexts();
        const QStringList englishNames = shownTexts(shown);

        m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
        AppRootStandIn::settle();
        // Shows that the new language had an effect; without it, a page and a fresh copy that both
        // stayed English would pass the comparison below.
        EXPECT_NE(shown->shownTexts(), english);
        // Opened on top of the first page with the same order, this one is built in the new
        // language from the start and serves as the model for the relabelled one.
        OrderDetailPage *fresh = open(order);
        if (testCase.stampForm) {
            // The form must be open on both pages, or the fresh one would lack its texts and the
            // lists would differ for that reason alone.
            click(fresh->stampAdd());
            ASSERT_NE(shown->stampQuarter(), nullptr);
            EXPECT_EQ(shown->stampQuarter()->itemText(0),
                      catalogueText("ne", "myCylinderQuarterA"));
        }
        EXPECT_EQ(shown->shownTexts(), fresh->shownTexts());
        EXPECT_EQ(shownTexts(shown), shownTexts(fresh));
        // Removes the fresh page, so the first one is on top again for the way back to English.
        m_root->navigator->pop();

        m_root->language->changeLanguage(QLocale(QStringLiteral("en")));
        AppRootStandIn::settle();
        // Going back must restore exactly the first texts, so no label may keep a word of the
        // other language.
        EXPECT_EQ(shown->shownTexts(), english);
        EXPECT_EQ(shownTexts(shown), englishNames);
        m_root->navigator->pop();
    }
}

TEST_F(OrderDetailPageTest, TheHistoryListsTheNewestEntryFirst)
{
    // The entries are given oldest first. The middle one has an unfamiliar status and no time, and
    // must still get a row of its own instead of being left out.
    OrderDetailPage *shown =
        open(orderJson("o1", "accepted",
                       {{"statusHistory",
                         {{{"status", "placed"}, {"at", "2026-03-01T04:15:00Z"}},
                          {{"status", "pending_docs"}},
                          {{"status", "accepted"}, {"at", "2026-03-01T04:20:00Z"}}}}}));
    ASSERT_NE(shown->history(), nullptr);
    ASSERT_EQ(shown->history()->rows().size(), 3u);
    // Rows run opposite to the input: the last entry, accepted, is row 0 and the first, placed, is
    // row 2.
    EXPECT_EQ(shown->history()->rows()[0].status, OrderStatus::accepted);
    EXPECT_EQ(shown->history()->rows()[2].status, OrderStatus::placed);
    // At a width of 300 the three rows need more than 84 pixels, 28 for each, so the widget must
    // ask for height according to its rows.
    EXPECT_GT(shown->history()->heightForWidth(300), 3 * 28);
}

TEST_F(OrderDetailPageTest, ASkippedStampPromptStaysGone)
{
    // The stored list starts with nothing but separators. After the skip it must read "o1", so the
    // empty entries are dropped and not carried along.
    m_storage.setCylinderPromptedOrderIds(QStringLiteral(",,"));
    OrderDetailPage *shown = open(orderJson("o1", "delivered"));
    ASSERT_NE(shown->stampCard(), nullptr);
    click(shown->stampAdd());
    EXPECT_TRUE(shown->stampFormOpen());
    click(shown->stampSkip());  // inside the form: only closes it
    EXPECT_FALSE(shown->stampFormOpen());
    ASSERT_NE(shown->stampCard(), nullptr);
    // With the form closed, the same button now dismisses the card itself and records the order as
    // prompted.
    click(shown->stampSkip());
    EXPECT_EQ(shown->stampCard(), nullptr);
    EXPECT_EQ(m_storage.getCylinderPromptedOrderIds(), u"o1");
    m_root->navigator->pop();
    // A newly opened page knows of the skip only through the storage, so this shows that the
    // choice outlives the page.
    EXPECT_EQ(open(orderJson("o1", "delivered"))->stampCard(), nullptr);
    EXPECT_TRUE(MyCylinderRepository().list().empty());
}

TEST_F(OrderDetailPageTest, SavingTheStampNeedsAYearAndStoresTheCylinder)
{
    ordered_json order = orderJson("o1", "delivered");
    // Without a brand name on the line, the stored cylinder must have an empty one and saving must
    // still work.
    order["lines"][0]["brandNameSnapshot"] = "";
    OrderDetailPage *shown = open(order);
    click(shown->stampAdd());
    QLineEdit *year = shown->stampYear()->findChild<QLineEdit *>();
    ASSERT_NE(year, nullptr);
    // The year is filled in beforehand, so it has to be deleted to reach the case of a missing
    // year.
    EXPECT_EQ(year->text(), u"26");
    year->selectAll();
    QTest::keyClick(year, Qt::Key_Backspace);
    click(shown->stampSave());
    // Saving without a year is refused: the form stays open and nothing is stored. The same field
    // is used further on, so the refusal may not rebuild the form.
    EXPECT_TRUE(shown->stampFormOpen());
    EXPECT_TRUE(MyCylinderRepository().list().empty());

    // The field takes digits only: of "7x9" the x is swallowed and "79" remains.
    QTest::keyClicks(year, QStringLiteral("7x9"));
    EXPECT_EQ(year->text(), u"79");
    year->selectAll();
    // A single digit is enough to save, and it is stored as "7" without padding.
    QTest::keyClicks(year, QStringLiteral("7"));
    click(shown->stampSave());
    EXPECT_EQ(shown->stampCard(), nullptr);
    const std::vector<MyCylinderModel> stored = MyCylinderRepository().list();
    ASSERT_EQ(stored.size(), 1u);
    // The quarter was never touched, so "A" is the form's preselected value.
    EXPECT_EQ(stored[0],
              (MyCylinderModel{.brandName = "", .nickname = "", .quarter = "A", .year = "7"}));
    // Saving marks the order as prompted just as skipping does, so the card does not come back for
    // it.
    EXPECT_EQ(m_storage.getCylinderPromptedOrderIds(), u"o1");
}

// The incident card opens the insurance home through its real route, with the order's
// purchase records first.
TEST_F(OrderDetailPageTest, TheIncidentCardOpensTheInsuranceHomeWithTheOrdersRecordsFirst)
{
    signInAs("customer");
    addInsuranceRoutes(m_root->routes);
    m_server.on("GET", "/v2/content/policy_text", ScriptedResponse::json(200, R"({"items": []})"));
    // The record of o1 stands second and the last has no order at all. With o1 opened, p2 must
    // move to the front while p1 and p3 follow.
    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, R"({"policies": [
        {"id": "p1", "orderId": "o9"}, {"id": "p2", "orderId": "o1"}, {"id": "p3"}]})"));
    OrderDetailPage *shown = open(orderJson("o1", "delivered"));
    ASSERT_TRUE(shown && shown->incidentCard());
    click(shown->incidentCard()->findChild<VornaInkWell *>());
    // Waits up to 400 turns of 5 ms, about two seconds, first for the page to appear and then for
    // its loading to end. The page is looked up anew each turn because it does not exist at once.
    for (int turn = 0; turn < 400 && !(page<InsurancePage>() &&
                                       !page<InsurancePage>()->stateView()->isLoading());
         ++turn)
        QTest::qWait(5);
    // The loop also ends when time runs out, so a page that never came stops the test here before
    // it is used.
    ASSERT_TRUE(page<InsurancePage>());
    const QList<PolicyCard *> cards = page<InsurancePage>()->findChildren<PolicyCard *>();
    // All three records get a card; the order only decides which comes first and hides none of the
    // others.
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0]->policy().id, u"p2");
    EXPECT_EQ(cards[1]->policy().id, u"p1");
}

}  // namespace
}  // namespace vorna::test
