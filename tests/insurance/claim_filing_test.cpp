// Filing a claim from the insurance home through the checklist, the proof guide and the
// distributor page, against the fake server: the draft shared by the three pages, the consent
// before each capture, the exact bodies, the documents attached after the claim exists.
#include "features/insurance/insurance_routes.h"
#include "features/insurance/api/claim_consent_sheet.h"
#include "features/insurance/api/claim_draft.h"
#include "features/insurance/api/claim_tick_row.h"
#include "features/insurance/presentation/claim_tracker_page.h"
#include "features/insurance/presentation/filing/claim_checklist_page.h"
#include "features/insurance/presentation/filing/claim_distributor_page.h"
#include "features/insurance/presentation/filing/claim_proof_card.h"
#include "features/insurance/presentation/filing/claim_proof_page.h"
#include "features/insurance/presentation/filing/claim_submit_cubit.h"
#include "features/insurance/presentation/filing/supplier_choice.h"
#include "features/insurance/presentation/insurance_page.h"
#include "features/insurance/presentation/widgets/policy_picker_sheet.h"
#include "features/insurance/api/claim_chip.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"
#include "features/insurance_capture/insurance_capture_routes.h"
#include "features/insurance_capture/presentation/insurance_document_cubit.h"

#include "core/bloc/provider.h"
#include "core/frame/vorna_icon_button.h"
#include "core/navigation/core_routes.h"
#include "core/network/api_service_v2.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

class ClaimFilingTest : public AppFixture
{
protected:
    ClaimFilingTest()
    {
        // The token's expiry is counted from the fixture's clock, one hour ahead, so it stays in
        // step with the time the tests control.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addInsuranceRoutes(m_root->routes);
        addInsuranceCaptureRoutes(m_root->routes);
        // Both cubits are provided at the window, above the pages, so that pages opened later can
        // find them from their own place in the tree.
        ProviderScope::of(&m_root->window).provide(&m_documents);
        ProviderScope::of(&m_root->window).provide(&m_submitter);
        // These answers serve reads that happen along the way: the cover texts on the home, and
        // the tracker of c9 that opens after a claim is filed.
        m_server.on("GET", "/v2/content/policy_text", ScriptedResponse::json(200, R"({"items": []})"));
        m_server.on("GET", "/v2/me/claims/c9", ScriptedResponse::json(200, R"({"claim": {"id": "c9"}})"));
        // The cache is cleared through a static call and is not a member of this fixture, so an
        // answer kept from an earlier test could otherwise hide what this test scripts.
        ApiServiceV2::clearMemoryCache();
    }
    ~ClaimFilingTest() override
    {
        // The root goes first, while the cubits its pages use are still alive. Settling afterwards
        // happens before the base fixture is taken down.
        m_root.reset();
        AppRootStandIn::settle();
    }
    template <typename Page> Page *page() const
    {
        // Gives null while a page of another type is current, which lets the waits below use the
        // pointer as their condition.
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        // Polls up to 400 times with 5 ms of event handling between, so about two seconds at least
        // before giving up. The condition is evaluated once more on return, which counts a change
        // during the last wait; it must therefore be free of side effects.
        for (int turn = 0; turn < 400 && !done(); ++turn)
            QTest::qWait(5);
        return done();
    }
    QString snackText() const
    {
        const SnackPanel *snack = currentSnackBar(m_root->navigator->currentPage());
        // An empty text means that no snack bar is showing, so waiting for a non-empty text waits
        // for a message.
        return snack ? snack->message() : QString();
    }
    QList<ordered_json> bodies(const char *method, const char *path) const
    {
        // Keeps the order in which requests arrived. The path must match in full, so asking for
        // /v2/me/claims does not pick up the evidence posts below it. The body has to be JSON, as
        // parse throws on an empty one.
        QList<ordered_json> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << ordered_json::parse(request.body.toStdString());
        }
        return found;
    }
    void openHome(const char *home)
    {
        // The answer is scripted before the page opens, because opening it starts the read.
        m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, home));
        m_root->open(kInsuranceRoute.path());
        // A failing ASSERT leaves only this helper, not the test that called it, so the first
        // failure reported is the one to look at. The wait ends on an error as well as on data,
        // since it only asks that loading is over.
        ASSERT_TRUE(waitFor([this] {
            return page<InsurancePage>() && !page<InsurancePage>()->stateView()->isLoading();
        }));
    }
    // From the home with one policy to the checklist, the proof guide and the distributor page.
    void reachDistributor()
    {
        // Ends on the proof guide. toDistributor() takes the last step, which leaves room to add
        // documents in between.
        page<InsurancePage>()->fileClaimButton()->accessiblePress();
        ASSERT_TRUE(waitFor([this] { return page<ClaimChecklistPage>() != nullptr; }));
        page<ClaimChecklistPage>()->continueButton()->accessiblePress();
        ASSERT_TRUE(waitFor([this] { return page<ClaimProofPage>() != nullptr; }));
    }
    void addDocument(int card, const QString &documentId)
    {
        // The count is taken before the press so that the final wait can ask for exactly one more
        // document, whatever the draft already holds.
        const std::size_t before = page<ClaimProofPage>()->draft()->pendingEvidence.size();
        page<ClaimProofPage>()->cards()[card]->addButton()->accessiblePress();
        ASSERT_TRUE(waitFor([] { return openSheet<ClaimConsentSheet>() != nullptr; }));
        // Agreement comes before the press because the add button is disabled until the row is
        // ticked.
        openSheet<ClaimConsentSheet>()->agreeRow()->tap();
        openSheet<ClaimConsentSheet>()->addButton()->accessiblePress();
        ASSERT_TRUE(waitFor([this] {
            return m_root->navigator->locations().last() == kInsuranceDocumentCaptureRoute.path();
        }));
        // Closes the capture page with a document id as its result, which stands for a finished
        // capture; no picture is taken or uploaded.
        m_root->navigator->pop(kInsuranceDocumentCaptureRoute, documentId);
        ASSERT_TRUE(waitFor([this, before] {
            return page<ClaimProofPage>() &&
                   page<ClaimProofPage>()->draft()->pendingEvidence.size() == before + 1;
        }));
    }
    void toDistributor()
    {
        page<ClaimProofPage>()->continueButton()->accessiblePress();
        ASSERT_TRUE(waitFor([this] { return page<ClaimDistributorPage>() != nullptr; }));
    }

    // The cubits are declared before the root, so they are destroyed after it and outlive the
    // pages that use them.
    InsuranceDocumentCubit m_documents;
    ClaimSubmitCubit m_submitter;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

// With a single policy there is nothing to choose, so the home opens the checklist without the
// picker.
const char *const kOnePolicy = R"({"policies": [{"id": "p1", "orderNumber": "VOR-1",
    "dealerName": "Everest Gas", "brandName": "Suvidha", "validFrom": "2026-04-01T06:00:00Z"}]})";

TEST_F(ClaimFilingTest, TwoBillsAndAPolicyFileTheClaimAndAttachBoth)
{
    openHome(kOnePolicy);
    reachDistributor();
    // The stack is the probe page, the home, the checklist and then the proof guide, so index 2 is
    // the checklist. Its pointer is kept to show later that changes on other pages reach the same
    // draft.
    ClaimChecklistPage *checklist = qobject_cast<ClaimChecklistPage *>(m_root->navigator->pages()[2]);
    ASSERT_TRUE(checklist);
    ASSERT_TRUE(checklist->draft()->policy);
    EXPECT_EQ(checklist->draft()->policy->id, u"p1") << "one policy goes straight on";

    addDocument(2, QStringLiteral("d1"));
    EXPECT_EQ(snackText(), u"Document added");
    addDocument(2, QStringLiteral("d2"));
    // The card offers one remove button for each document it holds, so two buttons prove that the
    // second bill did not replace the first.
    ASSERT_EQ(page<ClaimProofPage>()->cards()[2]->removeButtons().size(), 2) << "both bills kept";
    EXPECT_TRUE(page<ClaimProofPage>()->cards()[2]->hasEvidence());
    EXPECT_FALSE(page<ClaimProofPage>()->cards()[0]->hasEvidence());
    toDistributor();

    ClaimDistributorPage *form = page<ClaimDistributorPage>();
    form->incidentChips()[3]->setFocus();
    QTest::mouseClick(form->incidentChips()[3], Qt::LeftButton);
    // The choice is made on the distributor page but read through the checklist's draft, which
    // proves that the pages share it. The chips act as one choice: the first goes off when the
    // fourth goes on.
    EXPECT_EQ(checklist->draft()->incidentType, u"leak");
    EXPECT_TRUE(form->incidentChips()[3]->value());
    EXPECT_FALSE(form->incidentChips()[0]->value());
    EXPECT_TRUE(form->supplierField()->isHidden()) << "the policy's merchant is confirmed";
    form->otherChoice()->tap();
    EXPECT_FALSE(form->supplierField()->isHidden());
    // A blank supplier name is typed and the choice is then switched back. What was left in the
    // hidden field must not reach the request, and the missing key further down checks that.
    form->supplierField()->setText(QStringLiteral("   "));
    form->confirmChoice()->tap();
    form->amountField()->setText(QStringLiteral(" 1,500 "));
    form->descriptionField()->setText(QStringLiteral("  Valve hissed  "));

    // The id in this answer decides the path of the evidence posts, so both scripts have to agree
    // on c9.
    m_server.on("POST", "/v2/me/claims", ScriptedResponse::json(201, R"({"id": "c9"})"));
    m_server.on("POST", "/v2/me/claims/c9/evidence", ScriptedResponse::json(201, R"({"id": "e"})"));
    form->submitButton()->accessiblePress();
    ASSERT_TRUE(waitFor([this] { return page<ClaimTrackerPage>() != nullptr; }));
    const QList<ordered_json> claims = bodies("POST", "/v2/me/claims");
    ASSERT_EQ(claims.size(), 1);
    ordered_json claim = claims[0];
    // ordered_json keeps the keys in the order they were sent, so begin() is the first key on the
    // wire.
    EXPECT_EQ(claim.begin().key(), "policyId");
    EXPECT_EQ(claim["policyId"], "p1");
    EXPECT_EQ(claim["incidentType"], "leak");
    EXPECT_EQ(claim["amountClaimed"], 1500);
    EXPECT_EQ(claim["description"], "Valve hissed");
    EXPECT_EQ(claim["confirmedSupplier"], true);
    EXPECT_FALSE(claim.contains("supplierNamedByCustomer")) << "blank names are not sent";
    // The incident time leaves the app in UTC, marked by the trailing Z.
    EXPECT_TRUE(QString::fromStdString(claim["incidentAt"].get<std::string>()).endsWith(u'Z'));
    const QList<ordered_json> evidence = bodies("POST", "/v2/me/claims/c9/evidence");
    ASSERT_EQ(evidence.size(), 2);
    // Comparing the dumped text checks the key order and the absence of extra keys, not only the
    // values.
    EXPECT_EQ(evidence[0].dump(), R"({"documentId":"d1","docType":"bill","consent":true,"forAppeal":false})");
    EXPECT_EQ(evidence[1]["documentId"], "d2");
    // The checklist, the proof guide and the form are gone from the stack. Going back from the
    // tracker therefore leads to the home and not to a form that was already sent.
    EXPECT_EQ(m_root->navigator->locations(),
              (QStringList{u"/ProbePage"_qs, kInsuranceRoute.path(), kClaimTrackerRoute.path()}));
}

TEST_F(ClaimFilingTest, ARefusedClaimKeepsThePagesAndFieldsAndAFailedAttachmentIsNamed)
{
    openHome(kOnePolicy);
    reachDistributor();
    // The documents are added against the order of the cards, fourth card first, so that the posts
    // below can show that they follow the order of adding.
    addDocument(3, QStringLiteral("id-front"));
    addDocument(0, QStringLiteral("police"));
    toDistributor();
    ClaimDistributorPage *form = page<ClaimDistributorPage>();

    // The parser gives no value for a fraction, which is different from the 0 of an empty field,
    // so the press ends in a message before any request.
    form->amountField()->setText(QStringLiteral("1500.50"));
    form->submitButton()->accessiblePress();
    ASSERT_TRUE(waitFor([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), u"Enter the amount in whole rupees, such as 1,500.");
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/claims"), 0) << "a fraction is refused, not sent as 0";

    form->amountField()->setText(QStringLiteral("१५००"));
    m_server.on("POST", "/v2/me/claims",
                ScriptedResponse::json(409, R"({"error": {"code": "claimAlreadyOpen"}})"));
    form->submitButton()->accessiblePress();
    // Waits for the exact sentence, because the message about the amount may still be showing and
    // a check for some text would pass too early.
    ASSERT_TRUE(waitFor([this] {
        return snackText() == u"This cylinder already has an open claim. Follow it under My claims.";
    }));
    // The same page object is still current, so what the customer typed is kept for another try.
    // The field keeps its Nepali digits although the request carried the number 1500.
    EXPECT_EQ(page<ClaimDistributorPage>(), form);
    EXPECT_FALSE(form->isSubmitting());
    EXPECT_EQ(form->amountField()->text(), u"१५००");
    EXPECT_EQ(bodies("POST", "/v2/me/claims")[0]["amountClaimed"], 1500);

    m_server.on("POST", "/v2/me/claims", ScriptedResponse::json(201, R"({"id": "c9"})"));
    m_server.on("POST", "/v2/me/claims/c9/evidence", ScriptedResponse::json(201, R"({"id": "e"})"));
    // Both documents go to the same path, so the answer is chosen by the id inside the body:
    // police fails each time and id-front succeeds.
    m_server.onRequest("POST", "/v2/me/claims/c9/evidence", [](const RecordedRequest &request) {
        if (request.body.contains("police"))
            return ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})");
        return ScriptedResponse::json(201, R"({"id": "e"})");
    });
    form->submitButton()->accessiblePress();
    // The claim exists once its post succeeds, so the flow leaves the form even though a document
    // fails. Staying there would invite a second claim.
    ASSERT_TRUE(waitFor([this] { return page<InsurancePage>() || page<ClaimTrackerPage>(); }));
    const QList<ordered_json> evidence = bodies("POST", "/v2/me/claims/c9/evidence");
    // Three posts are id-front once and police twice. The document that succeeded is not sent
    // again.
    ASSERT_EQ(evidence.size(), 3) << "the failing document is tried once more";
    EXPECT_EQ(evidence[0]["documentId"], "id-front");
    EXPECT_EQ(evidence[1]["documentId"], "police");
    EXPECT_EQ(evidence[2]["documentId"], "police");
    EXPECT_TRUE(snackText().contains(u"1 of the documents could not be attached"))
        << snackText().toStdString();
}

TEST_F(ClaimFilingTest, TwoPoliciesOpenThePickerAndDismissingItStartsNothing)
{
    // The second policy has no dealer name. The picker's line joins what is there, so the first
    // row reads its policy number and its dealer.
    openHome(R"({"policies": [{"id": "p1", "orderNumber": "VOR-1", "policyNumber": "PN-1", "dealerName": "Everest"},
                              {"id": "p2", "orderNumber": "VOR-2", "policyNumber": "PN-2"}]})");
    page<InsurancePage>()->fileClaimButton()->accessiblePress();
    ASSERT_TRUE(waitFor([] { return openSheet<PolicyPickerSheet>() != nullptr; }));
    PolicyPickerSheet *picker = openSheet<PolicyPickerSheet>();
    ASSERT_EQ(picker->rows().size(), 2);
    EXPECT_EQ(picker->rows()[0]->args().subtitle, u"PN-1 · Everest");
    VornaSheet::pop(picker);
    // Nothing is expected to happen here, so there is no condition to wait for; the fixed pause
    // gives a wrong navigation time to show itself.
    QTest::qWait(300);
    EXPECT_TRUE(page<InsurancePage>()) << "nothing started";

    page<InsurancePage>()->fileClaimButton()->accessiblePress();
    ASSERT_TRUE(waitFor([] { return openSheet<PolicyPickerSheet>() != nullptr; }));
    openSheet<PolicyPickerSheet>()->rows()[1]->inkWell()->accessiblePress();
    ASSERT_TRUE(waitFor([this] { return page<ClaimChecklistPage>() != nullptr; }));
    EXPECT_EQ(page<ClaimChecklistPage>()->draft()->policy->id, u"p2");
    ClaimChecklistPage *checklist = page<ClaimChecklistPage>();
    // The chip counts the ticks over the four rows: 0 at first, then 2 after the second and fourth
    // rows are tapped.
    EXPECT_EQ(checklist->readyChip()->text(), u"0 / 4 ready");
    checklist->rows()[1]->tap();
    checklist->rows()[3]->tap();
    EXPECT_EQ(checklist->readyChip()->text(), u"2 / 4 ready");
    EXPECT_TRUE(checklist->draft()->pendingEvidence.empty()) << "ticks reach no other page";

    // The home's answer is changed to an empty one and the cache is cleared. The empty view can
    // then appear only if going back really reads the home again.
    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, R"({})"));
    ApiServiceV2::clearMemoryCache();
    m_root->navigator->pop();
    ASSERT_TRUE(waitFor([this] { return page<InsurancePage>() && page<InsurancePage>()->emptyView(); }))
        << "a flow left without a claim reloads the home once";
}

TEST_F(ClaimFilingTest, ASubmissionWhoseAnswerWasLostIsFoundAndNotSentAgain)
{
    // The server drops the connection without an answer, so the app cannot tell whether the claim
    // was stored. The submit cubit settles this by looking for it in the home's claims.
    m_server.on("POST", "/v2/me/claims", ScriptedResponse::dropped());
    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, R"({"claims": [
        {"id": "old", "stage": "decided", "incidentType": "fire", "amountClaimed": 900},
        {"id": "c9", "stage": "submitted", "incidentType": "fire", "amountClaimed": 900,
         "description": "Burnt hose"}]})"));
    const ClaimRepository::NewClaim claim{.incidentType = QStringLiteral("fire"),
                                          .incidentAt = m_clock.now(),
                                          .amountClaimed = 900,
                                          .description = QStringLiteral("Burnt hose")};
    const ClaimSubmitOutcome outcome = runTask(m_submitter.submit(claim, {}));
    // The claim counts as written although its post got no answer, and the request count of 1
    // shows that it was found and not posted again.
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.claimId, u"c9");
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/claims"), 1);

    // The same loss with an empty home means that nothing can be matched, so the outcome is not
    // written and the caller may try again.
    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, R"({"claims": []})"));
    const ClaimRepository::NewClaim other{.incidentType = QStringLiteral("leak"),
                                          .incidentAt = m_clock.now()};
    const ClaimSubmitOutcome lost = runTask(m_submitter.submit(other, {}));
    EXPECT_FALSE(lost.written);
    EXPECT_EQ(lost.code, u"writeNotDone") << "nothing found: the next press sends again";
    m_server.on("POST", "/v2/me/claims", ScriptedResponse::json(201, R"({"id": "c10"})"));
    EXPECT_EQ(runTask(m_submitter.submit(other, {})).claimId, u"c10");
    // One post for the first claim, one lost post for the second and one that succeeds give 3.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/claims"), 3);
}

}  // namespace
}  // namespace vorna::test
