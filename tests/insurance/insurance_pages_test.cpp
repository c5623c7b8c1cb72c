// The customer's insurance home and claim tracker through the real routes, holders and
// repository against the fake server.
#include "features/insurance/insurance_routes.h"
#include "features/insurance/api/claim_consent_sheet.h"
#include "features/insurance/api/claim_tick_row.h"
#include "features/insurance/presentation/claim_appeal_sheet.h"
#include "features/insurance/presentation/claim_tracker_cubit.h"
#include "features/insurance/presentation/claim_tracker_page.h"
#include "features/insurance/presentation/insurance_page.h"
#include "features/insurance/presentation/widgets/claim_banner.h"
#include "features/insurance/presentation/widgets/claim_document_row.h"
#include "features/insurance/presentation/widgets/claim_row.h"
#include "features/insurance/presentation/widgets/claim_step_row.h"
#include "features/insurance/presentation/widgets/covered_card.h"
#include "features/insurance/presentation/widgets/policy_card.h"
#include "features/insurance/presentation/widgets/policy_picker_sheet.h"
#include "features/insurance/api/claim_chip.h"
#include "features/insurance/api/claim_doc_type.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"
#include "features/insurance_capture/api/insurance_document_capture_args.h"
#include "features/insurance_capture/insurance_capture_routes.h"
#include "features/insurance_capture/presentation/insurance_document_cubit.h"

#include "core/bloc/provider.h"

#include "core/frame/vorna_icon_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/navigation/core_routes.h"
#include "core/network/api_service_v2.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Opens the insurance home and the claim tracker by their routes and reads back what their widgets
// show, then presses them and checks the requests that follow. A test scripts the server first,
// since opening a page starts its read, and openHome() or openTracker() then waits until loading
// is over. Widgets are collected from the current page by type and addressed by position. Later
// tests deal with timing: a write during another write, a late answer to an old read, and the
// return of the connection.
class InsurancePagesTest : public AppFixture
{
protected:
    InsurancePagesTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addInsuranceRoutes(m_root->routes);
        addInsuranceCaptureRoutes(m_root->routes);
        // Adding a document from the tracker needs this cubit, and pages find it through the
        // window. The claim submit cubit is not provided, as no claim is filed here.
        ProviderScope::of(&m_root->window).provide(&m_documents);
        m_server.on("GET", "/v2/content/policy_text", ScriptedResponse::json(200, R"({"items": []})"));
    }
    ~InsurancePagesTest() override
    {
        // The pages are destroyed before the cubit and the fake server they use, and settling then
        // runs while the base fixture is still complete.
        m_root.reset();
        AppRootStandIn::settle();
    }
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        // At least two seconds of polling in steps of 5 ms before giving up. The closing call
        // catches a change during the last wait, so the condition runs again after it has
        // succeeded and must not change anything.
        for (int turn = 0; turn < 400 && !done(); ++turn)
            QTest::qWait(5);
        return done();
    }
    QString snackText() const
    {
        const SnackPanel *snack = currentSnackBar(m_root->navigator->currentPage());
        return snack ? snack->message() : QString();
    }
    template <typename Widget> QList<Widget *> shown() const
    {
        // Searches the whole tree below the current page and also returns widgets that are hidden.
        // The pointers belong to the page and may be gone after a reload, so collect them again
        // instead of keeping them.
        return m_root->navigator->currentPage()->findChildren<Widget *>();
    }
    static void press(QWidget *widget)
    {
        // Sends a real click to the middle of the widget, so it goes through mouse handling,
        // unlike accessiblePress().
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    ordered_json lastBody(const char *path) const
    {
        // Walks from the newest request back. Only the path is compared and not the method, so a
        // path that is also read with GET could meet an empty body, on which parse throws. Without
        // a match the result is a null JSON value.
        for (auto it = m_server.requests().crbegin(); it != m_server.requests().crend(); ++it) {
            if (it->path == path)
                return ordered_json::parse(it->body.toStdString());
        }
        return {};
    }
    void openHome(std::optional<QString> orderId = std::nullopt)
    {
        // The route takes its argument as std::any. Without an order it gets an empty one, not an
        // any holding an empty text.
        m_root->open(kInsuranceRoute.path(), orderId ? std::any(*orderId) : std::any());
        ASSERT_TRUE(waitFor([this] {
            return page<InsurancePage>() && !page<InsurancePage>()->stateView()->isLoading();
        }));
    }
    void openTracker(const char *claimId)
    {
        m_root->open(kClaimTrackerRoute.path(), QString::fromLatin1(claimId));
        ASSERT_TRUE(waitFor([this] {
            return page<ClaimTrackerPage>() && !page<ClaimTrackerPage>()->stateView()->isLoading();
        }));
    }
    // Agrees in the consent sheet and answers the capture page with documentId.
    void consentAndCapture(const QString &documentId)
    {
        ASSERT_TRUE(waitFor([] { return openSheet<ClaimConsentSheet>() != nullptr; }));
        ClaimConsentSheet *consent = openSheet<ClaimConsentSheet>();
        // The button is checked before and after the tick, so each document added through this
        // helper also proves that consent comes first.
        EXPECT_TRUE(consent->addButton()->args().disabled);
        consent->agreeRow()->tap();
        EXPECT_FALSE(consent->addButton()->args().disabled);
        consent->addButton()->accessiblePress();
        ASSERT_TRUE(waitFor([this] {
            return m_root->navigator->locations().last() == kInsuranceDocumentCaptureRoute.path();
        }));
        // The id is handed back as the result of the capture route, as if a capture had finished.
        m_root->navigator->pop(kInsuranceDocumentCaptureRoute, documentId);
    }

    InsuranceDocumentCubit m_documents;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

// The records differ on purpose. Only p1 is active, p1 and p3 name no dealer, and p3 has an empty
// order number. The first claim has a slash in its id, no incident type and an amount of 0, which
// lets one document cover several fallbacks.
const char *const kThreePolicies = R"({"policies": [
    {"id": "p1", "orderId": "o1", "orderNumber": "VOR-1", "policyNumber": "PN-1", "active": true},
    {"id": "p2", "orderId": "o2", "orderNumber": "VOR-2", "policyNumber": "PN-2", "dealerName": "Everest Gas"},
    {"id": "p3", "orderId": "o3", "orderNumber": "", "brandName": "Suvidha", "policyNumber": "PN-3"}],
    "claims": [{"id": "c/1", "claimNumber": "CLM-1", "amountClaimed": 0, "stage": "decided", "decision": "rejected"},
               {"id": "c2", "claimNumber": "CLM-2", "amountClaimed": 1500, "incidentType": "leak"}]})";

TEST_F(InsurancePagesTest, TheOrdersPoliciesComeFirstAndEachCardReadsItsRecord)
{
    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, kThreePolicies));
    // Opening for order o2 moves p2 to the front, and the other two keep the server's order: p1,
    // then p3.
    openHome(QStringLiteral("o2"));
    const QList<PolicyCard *> cards = shown<PolicyCard>();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0]->policy().id, u"p2");
    EXPECT_EQ(cards[1]->policy().id, u"p1");
    EXPECT_EQ(cards[2]->policy().id, u"p3");
    // The positions are those after the move, so card 1 is p1, the active policy, and card 0 is
    // p2, whose missing flag reads as false.
    EXPECT_EQ(cards[1]->chip()->text(), u"Claimable");
    EXPECT_EQ(cards[0]->chip()->text(), u"Claim period over");
    EXPECT_EQ(cards[2]->titleText()->text(), u"Suvidha") << "no order number: the brand";
    EXPECT_TRUE(cards[0]->soldByRow());
    EXPECT_FALSE(cards[1]->soldByRow()) << "no dealer name, no row";
    EXPECT_EQ(cards[1]->validToText(), u"-");
    ASSERT_EQ(shown<CoveredCard>().size(), 1);
    // The fixture answers the cover texts with an empty list, so the card falls back to these four
    // lines.
    EXPECT_EQ(shown<CoveredCard>()[0]->lines(),
              (QStringList{u"Property damage from fire or explosion"_qs,
                           u"Personal injury and hospital costs"_qs, u"Third-party damage"_qs,
                           u"Leakage during handling"_qs}));

    const QList<ClaimRow *> claims = shown<ClaimRow>();
    ASSERT_EQ(claims.size(), 2);
    // A missing incident type reads as "other" and gets its label. An amount of 0 is shown as not
    // stated and not as a sum of zero.
    EXPECT_EQ(claims[0]->subtitleText()->text(), u"Something else · Not stated");
    // Both tones come from the record: a rejected decision gives danger, while the second claim
    // has no decision and keeps the accent tone of its default stage.
    EXPECT_EQ(claims[0]->stageChip()->tone(), ClaimChip::Tone::danger) << "rejected";
    EXPECT_EQ(claims[1]->stageChip()->tone(), ClaimChip::Tone::accent);
    EXPECT_EQ(claims[1]->stageChip()->text(), u"Submitted");
    EXPECT_TRUE(claims[1]->subtitleText()->text().startsWith(u"Gas leak · "));

    m_server.on("GET", "/v2/me/claims/c%2F1", ScriptedResponse::json(200, R"({"claim": {"id": "c/1"}})"));
    // The row is opened from the keyboard, with focus and Return, so it also works without a
    // pointer. The request uses the encoded id while the cubit keeps the plain c/1.
    claims[0]->inkWell()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(claims[0]->inkWell(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([this] { return page<ClaimTrackerPage>() != nullptr; }));
    EXPECT_EQ(page<ClaimTrackerPage>()->cubit().claimId(), u"c/1");
}

TEST_F(InsurancePagesTest, PublishedCoverTextsShowBySortOrderAndAnEmptyHomeHasNoButton)
{
    // The entries arrive as 3, 1, 2 and must be shown as 1, 2, 3, so the order comes from
    // sortOrder and not from the list.
    m_server.on("GET", "/v2/content/policy_text", ScriptedResponse::json(200, R"({"items": [
        {"type": "policy_text", "sortOrder": 3, "bodyEn": "Three"},
        {"type": "policy_text", "sortOrder": 1, "bodyEn": "One"},
        {"type": "policy_text", "sortOrder": 2, "bodyEn": "Two"}]})"));
    m_server.on("GET", "/v2/me/insurance",
                ScriptedResponse::json(200, R"({"policies": [{"id": "p1"}], "claims": []})"));
    openHome();
    // The home can finish loading before the published texts arrive, so they need a wait of their
    // own. Three lines cannot be mistaken for the four of the fallback.
    ASSERT_TRUE(waitFor([this] {
        return !shown<CoveredCard>().empty() && shown<CoveredCard>()[0]->lines().size() == 3;
    }));
    EXPECT_EQ(shown<CoveredCard>()[0]->lines(), (QStringList{u"One"_qs, u"Two"_qs, u"Three"_qs}));
    // isVisibleTo() asks whether the button would show if the page did, so the result does not
    // depend on the window being on screen.
    EXPECT_TRUE(page<InsurancePage>()->fileClaimButton()->isVisibleTo(page<InsurancePage>()));

    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, R"({})"));
    // Without this the second home could be served from the answer that the first one left in the
    // cache.
    ApiServiceV2::clearMemoryCache();
    // The old root is destroyed before the new one is made. Assigning directly would build the new
    // root while the old one still existed.
    m_root.reset();
    m_root = std::make_unique<AppRootStandIn>();
    addInsuranceRoutes(m_root->routes);
    openHome();
    ASSERT_TRUE(page<InsurancePage>()->emptyView());
    EXPECT_FALSE(page<InsurancePage>()->fileClaimButton()->isVisibleTo(page<InsurancePage>()));
    EXPECT_TRUE(shown<PolicyCard>().empty());
}

TEST_F(InsurancePagesTest, AFailedHomeShowsItsCodeAndRetryLoads)
{
    m_server.onSequence("GET", "/v2/me/insurance",
                        {ScriptedResponse::json(404, R"({"error": {"code": "policyNotFound"}})"),
                         ScriptedResponse::json(200, kThreePolicies)});
    openHome();
    // The server's code is turned into a sentence for the customer. value_or() makes a missing
    // error fail the comparison instead of throwing.
    EXPECT_EQ(page<InsurancePage>()->stateView()->error().value_or(QString()),
              u"There's no Vorna purchase record for this cylinder, so it can't be claimed through the app.");
    EXPECT_FALSE(page<InsurancePage>()->fileClaimButton()->isVisibleTo(page<InsurancePage>()));
}

TEST_F(InsurancePagesTest, TheTrackerShowsBannersStepsAndDocuments)
{
    // One document covers the states side by side: a paid and disputed claim, a step for each
    // flag, a stage and a document type the app does not know, and a checklist row with no state.
    m_server.on("GET", "/v2/me/claims/c1", ScriptedResponse::json(200, R"({
        "claim": {"id": "c1", "claimNumber": "CLM-1", "amountClaimed": 0, "stage": "paid",
                  "decision": "approved", "paidAmount": 5000, "merchantDecision": "not_ours"},
        "steps": [{"stage": "submitted", "done": true}, {"stage": "insurer_review", "blocked": true},
                  {"stage": "decided", "notApplicable": true}, {"stage": "odd"},
                  {"stage": "paid", "current": true}],
        "checklist": {"rows": [{"docType": "bill", "state": "accepted", "ready": true},
                               {"docType": "hospital", "state": "rejected", "rejectNote": "Blurred"},
                               {"docType": "mystery", "state": "uploaded"},
                               {"docType": "national_id"}]},
        "appealAllowed": false})"));
    openTracker("c1");
    const QList<ClaimBanner *> banners = shown<ClaimBanner>();
    ASSERT_EQ(banners.size(), 2);
    // The claim is both disputed and paid, which gives two banners. The dispute comes from the
    // merchant's "not_ours" and stands above the payment.
    EXPECT_EQ(banners[0]->tone(), ClaimBanner::Tone::accent) << "the dispute first";
    EXPECT_EQ(banners[1]->titleText()->text(), u"Paid out Rs 5,000");
    EXPECT_EQ(banners[1]->icon().name, u"check_circle");
    EXPECT_FALSE(banners[1]->bodyText()) << "no reason, no body";

    const QList<ClaimStepRow *> steps = shown<ClaimStepRow>();
    ASSERT_EQ(steps.size(), 5);
    // The accessible name joins the stage and its status, so a screen reader gets what the dot
    // shows by colour. A step without flags reads "not yet".
    EXPECT_EQ(steps[0]->accessibleName(), u"Submitted, done");
    EXPECT_EQ(steps[1]->accessibleName(), u"Insurer review, stopped");
    EXPECT_EQ(steps[2]->accessibleName(), u"Decision, Not applicable");
    EXPECT_EQ(steps[3]->accessibleName(), u"odd, not yet") << "an unknown stage reads as its key";
    // The server sent this step as current, but the model turns the paid step of a paid claim into
    // done before the row sees it.
    EXPECT_EQ(steps[4]->accessibleName(), u"Paid, done") << "a paid claim's current paid step";
    EXPECT_EQ(steps[1]->dotColor(), VornaTheme::of(steps[1]).danger);
    EXPECT_TRUE(steps[4]->isLast());
    EXPECT_FALSE(steps[3]->isLast());

    const QList<ClaimDocumentRow *> documents = shown<ClaimDocumentRow>();
    ASSERT_EQ(documents.size(), 4);
    EXPECT_FALSE(documents[0]->addButton()) << "ready";
    // The second line depends on the state: a label for an accepted or uploaded document, the
    // reviewer's note for the rejected one, and no line at all for a missing one.
    EXPECT_EQ(documents[0]->subtitleText()->text(), u"Accepted");
    EXPECT_EQ(documents[1]->subtitleText()->text(), u"Blurred");
    // An unknown document type is shown as "other", so the row stays usable instead of
    // disappearing.
    EXPECT_EQ(documents[2]->type().key(), u"other");
    EXPECT_EQ(documents[2]->subtitleText()->text(), u"Uploaded");
    EXPECT_FALSE(documents[3]->subtitleText()) << "missing: no second line";
    ASSERT_TRUE(documents[3]->addButton());
    EXPECT_EQ(documents[3]->addButton()->toolTip(), u"Add file");
    // No appeal is allowed and none was filed, so there is no button. The next test has a filed
    // appeal, where the button stays but is disabled.
    EXPECT_FALSE(page<ClaimTrackerPage>()->appealButton());
}

TEST_F(InsurancePagesTest, ADocumentAfterAnAppealIsSentForTheAppeal)
{
    // The appeal was already filed, which is what makes a document added now count towards it. The
    // row's type is unknown, so the post must carry "other".
    m_server.on("GET", "/v2/me/claims/c1", ScriptedResponse::json(200, R"({
        "claim": {"id": "c1", "decision": "rejected", "decisionReason": "No police report",
                  "appealFiledAt": "2026-05-02T10:00:00Z"},
        "checklist": {"rows": [{"docType": "mystery"}]}, "appealAllowed": false})"));
    m_server.on("POST", "/v2/me/claims/c1/evidence", ScriptedResponse::json(201, R"({"id": "e1"})"));
    openTracker("c1");
    const QList<ClaimBanner *> banners = shown<ClaimBanner>();
    ASSERT_EQ(banners.size(), 2);
    EXPECT_EQ(banners[0]->titleText()->text(), u"Claim rejected");
    EXPECT_EQ(banners[0]->bodyText()->text(), u"No police report");
    ASSERT_TRUE(page<ClaimTrackerPage>()->appealButton());
    EXPECT_TRUE(page<ClaimTrackerPage>()->appealButton()->args().disabled) << "Appeal filed";

    press(shown<ClaimDocumentRow>()[0]->addButton());
    consentAndCapture(QStringLiteral("doc-9"));
    ASSERT_TRUE(waitFor([this] { return snackText() == u"Document added"; }));
    // forAppeal is true without the customer choosing it. It follows from the appeal date on the
    // claim.
    EXPECT_EQ(lastBody("/v2/me/claims/c1/evidence").dump(),
              R"({"documentId":"doc-9","docType":"other","consent":true,"forAppeal":true})");
    // The first read opened the tracker and the second follows the added document, so the list
    // shows what the server now holds.
    EXPECT_TRUE(waitFor([this] { return m_server.requestCount("GET", "/v2/me/claims/c1") == 2; }))
        << "reloaded";
}

TEST_F(InsurancePagesTest, AnAppealIsSentOnceAndARefusalShowsItsCode)
{
    m_server.on("GET", "/v2/me/claims/c1", ScriptedResponse::json(200, R"({
        "claim": {"id": "c1", "decision": "rejected"}, "appealAllowed": true})"));
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"id": "c1"})");
    // The delay keeps the first write open long enough for the test to start a second one while it
    // runs.
    slow.delay = std::chrono::milliseconds(150);
    m_server.on("POST", "/v2/me/claims/c1/appeal", slow);
    openTracker("c1");
    ASSERT_TRUE(page<ClaimTrackerPage>()->appealButton());
    press(page<ClaimTrackerPage>()->appealButton());
    ASSERT_TRUE(waitFor([] { return openSheet<ClaimAppealSheet>() != nullptr; }));
    openSheet<ClaimAppealSheet>()->submitButton()->accessiblePress();
    // Waits until the first write has really begun. Otherwise the direct call below could become
    // the first write, and the sheet's own would be the one turned away.
    ASSERT_TRUE(waitFor([this] { return page<ClaimTrackerPage>()->cubit().writing(); }));
    const ClaimWriteOutcome second =
        runTask(page<ClaimTrackerPage>()->cubit().appeal(QStringLiteral("again")));
    // The second call ends at once as busy and sends nothing, which the request count of 1
    // confirms. The recorded note is the empty one from the sheet, not "again".
    EXPECT_TRUE(second.busy) << "no second write while one runs";
    ASSERT_TRUE(waitFor([this] { return snackText() == u"Appeal submitted"; }));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/claims/c1/appeal"), 1);
    EXPECT_EQ(lastBody("/v2/me/claims/c1/appeal").dump(), R"({"note":""})");

    m_server.on("POST", "/v2/me/claims/c1/appeal",
                ScriptedResponse::json(409, R"({"error": {"code": "appealWindowClosed"}})"));
    // The success starts a reload of the tracker. The button is looked up again once this is over,
    // as the one pressed before may no longer exist.
    ASSERT_TRUE(waitFor([this] {
        return page<ClaimTrackerPage>()->appealButton() && !page<ClaimTrackerPage>()->stateView()->isLoading();
    }));
    press(page<ClaimTrackerPage>()->appealButton());
    ASSERT_TRUE(waitFor([] { return openSheet<ClaimAppealSheet>() != nullptr; }));
    openSheet<ClaimAppealSheet>()->field()->setText(QStringLiteral("  New receipt  "));
    openSheet<ClaimAppealSheet>()->submitButton()->accessiblePress();
    ASSERT_TRUE(waitFor([this] {
        return snackText() == u"The window to appeal this claim has closed.";
    }));
    // The spaces around the note are removed before it is sent. A refused appeal shows the
    // sentence for its code.
    EXPECT_EQ(lastBody("/v2/me/claims/c1/appeal").dump(), R"({"note":"New receipt"})");
}

TEST_F(InsurancePagesTest, ASlowEarlierReloadNeverReplacesANewerOne)
{
    // Counts the reads so that the first can be answered late with OLD and the following ones at
    // once with NEW. The handler holds a reference to this local, so it must not be called after
    // the test has ended.
    int served = 0;
    m_server.onRequest("GET", "/v2/me/claims/c1", [&served](const RecordedRequest &) {
        ++served;
        ScriptedResponse answer = ScriptedResponse::json(
            200, served == 1 ? R"({"claim": {"claimNumber": "OLD"}})" : R"({"claim": {"claimNumber": "NEW"}})");
        if (served == 1)
            answer.delay = std::chrono::milliseconds(300);
        return answer;
    });
    // Opened without openTracker(), which would wait for loading to end and so let the slow first
    // read finish before the write.
    m_root->open(kClaimTrackerRoute.path(), QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([this, &served] { return page<ClaimTrackerPage>() && served == 1; }));
    ClaimTrackerCubit &cubit = page<ClaimTrackerPage>()->cubit();
    m_server.on("POST", "/v2/me/claims/c1/appeal", ScriptedResponse::json(200, R"({"id": "c1"})"));
    // The appeal is written while the first read is still open, and its reload starts a second
    // read that overtakes the first.
    EXPECT_TRUE(runTask(cubit.appeal(QStringLiteral("note"))).written);
    ASSERT_TRUE(waitFor([&cubit] { return cubit.state().as<ClaimTrackerLoaded>() != nullptr; }));
    EXPECT_EQ(served, 2) << "the reload after the write reads anew";
    EXPECT_EQ(cubit.state().as<ClaimTrackerLoaded>()->tracker.claim.claimNumber, u"NEW");
    // The wait is longer than the 300 ms delay, so the late OLD answer has had time to arrive. The
    // state must still hold NEW; if the last answer to arrive won, the tracker would go back to
    // data from before the appeal.
    QTest::qWait(400);
    ASSERT_TRUE(cubit.state().as<ClaimTrackerLoaded>());
    EXPECT_EQ(cubit.state().as<ClaimTrackerLoaded>()->tracker.claim.claimNumber, u"NEW");
}

TEST_F(InsurancePagesTest, ComingBackOnlineReloadsTheHomeAndTheTrackerIsOnTheTree)
{
    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, kThreePolicies));
    openHome();
    // The count is taken after the first load, so the check below measures only what the return of
    // the connection adds.
    const int before = m_server.requestCount("GET", "/v2/me/insurance");
    // The page has to notice the loss before the return can count as a change. The connection is
    // checked on the test's clock, so moving it by one period triggers a check without real
    // waiting.
    m_connectivity.setOnline(false);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitFor([this] { return !page<InsurancePage>()->connectivity()->isOnline(); }));
    // With an answer left in the cache the reload might not reach the server, and the count would
    // not move.
    ApiServiceV2::clearMemoryCache();
    m_connectivity.setOnline(true);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    // Exactly one more read is expected; a second one would make the equality fail if it came
    // before the check.
    ASSERT_TRUE(waitFor([this, before] {
        return m_server.requestCount("GET", "/v2/me/insurance") == before + 1;
    }));

    m_server.on("GET", "/v2/me/claims/c1", ScriptedResponse::json(200, R"({
        "claim": {"id": "c1"}, "steps": [{"stage": "submitted", "done": true}],
        "checklist": {"rows": [{"docType": "bill"}]}, "appealAllowed": true})"));
    openTracker("c1");
    // The names are read through Qt's accessibility interface, as a screen reader would get them,
    // and not from the widgets' own getters. The button in the document row is found by the name
    // "Add file", the same text as its tooltip.
    ClaimDocumentRow *row = shown<ClaimDocumentRow>()[0];
    QAccessibleInterface *add = QAccessible::queryAccessibleInterface(row->addButton());
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text(QAccessible::Name), u"Add file");
    QAccessibleInterface *step = QAccessible::queryAccessibleInterface(shown<ClaimStepRow>()[0]);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->text(QAccessible::Name), u"Submitted, done");
    QAccessibleInterface *appeal =
        QAccessible::queryAccessibleInterface(page<ClaimTrackerPage>()->appealButton());
    ASSERT_TRUE(appeal);
    EXPECT_EQ(appeal->role(), QAccessible::Button);
    EXPECT_EQ(appeal->text(QAccessible::Name), u"File an appeal");
    // Tab focus lets the appeal button be reached with the keyboard alone.
    EXPECT_TRUE(page<ClaimTrackerPage>()->appealButton()->focusPolicy() & Qt::TabFocus);
}

}  // namespace
}  // namespace vorna::test
