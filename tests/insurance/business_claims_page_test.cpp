// The dealer's verification of claims through the real route, holder and repository against the
// fake server: the filter, paging, the answers and their guards.
#include "features/insurance/business_claims_routes.h"
#include "features/insurance/dealer/business_claim_card_delegate.h"
#include "features/insurance/dealer/business_claims_cubit.h"
#include "features/insurance/dealer/business_claims_page.h"
#include "features/insurance/dealer/claim_dispute_sheet.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/network/api_service_v2.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "fake_active_role.h"
#include "open_sheet.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Runs the dealer's claims page from its route down to the HTTP requests, with the fake server
// standing for the backend. The fixture signs in, provides a dealer role linked to d1 and
// registers the route; a test then scripts the answers, opens the page and acts through chips,
// card actions and sheets. What was sent is read back from the server's record, and what the user
// sees from the page and the snack. Delayed answers hold a request open, so that the guards
// against double sending and stale pages can be checked in between.
const char *const kClaimsPath = "/v2/dealers/d1/claims";
// The claim id is part of the path, so only an answer to claim c1 reaches this script.
const char *const kVerifyPath = "/v2/dealers/d1/claims/c1/verify";

class BusinessClaimsPageTest : public AppFixture
{
protected:
    BusinessClaimsPageTest()
    {
        // The expiry lies 3600 seconds ahead of the fixture's own clock, so the session stays
        // valid during the test.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        // Provided before any page is opened, because the page needs the linked dealer id to build
        // its path.
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
        addBusinessClaimsRoutes(m_root->routes);
        // The cache is static, and the tests here read the same path. An answer kept from one of
        // them could otherwise be served to the next without a request.
        ApiServiceV2::clearMemoryCache();
    }
    // The root goes first and is then settled, so work the pages left behind runs while the base
    // fixture's server and clock still exist.
    ~BusinessClaimsPageTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Null while another page is on top, which is why the waits below test it before reading its
    // state.
    BusinessClaimsPage *page() const
    {
        return qobject_cast<BusinessClaimsPage *>(m_root->navigator->currentPage());
    }
    // Up to 400 turns of 5 ms, so about two seconds, with the event loop running in each. The
    // condition is asked once more at the end, so a change in the last turn still counts.
    static bool waitFor(const std::function<bool()> &done)
    {
        for (int turn = 0; turn < 400 && !done(); ++turn)
            QTest::qWait(5);
        return done();
    }
    QString snackText() const
    {
        // An empty text stands for no snack, so the waits can compare without a null check.
        const SnackPanel *snack = currentSnackBar(m_root->navigator->currentPage());
        return snack ? snack->message() : QString();
    }
    // Keeps the reads of the claims list in the order they were sent. The verify posts have
    // another path and are left out, so last() is the latest list read even after an answer.
    QStringList rawQueries() const
    {
        QStringList queries;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == kClaimsPath)
                queries << QString::fromLatin1(request.rawQuery);
        }
        return queries;
    }
    // Suits only a first read that succeeds and stays at loaded. Tests with a failing first read
    // or with more pages open the route themselves and wait for something else.
    void open()
    {
        m_root->open(kBusinessClaimsRoute.path());
        ASSERT_TRUE(waitFor([this] {
            return page() && page()->cubit().state().status == PagedListStatus::loaded;
        }));
    }
    QModelIndex row(int number) const { return page()->list()->model()->index(number, 0); }
    // Runs the action by its shown name, as a tap on the card would. The result is false when the
    // card refuses it, which the test of sending uses to prove that the button is disabled.
    bool press(int number, int action) const
    {
        const QString name = action == BusinessClaimCardDelegate::verify ? u"Confirm it was ours"_qs
                                                                         : u"Not ours"_qs;
        return page()->cards()->runAction(row(number), name);
    }

    // Declared before the root, so it is destroyed after it and the pointer given to the provider
    // outlives the pages.
    FakeActiveRole m_role{{.type = UserType::business, .linkedTo = QStringLiteral("d1")}};
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(BusinessClaimsPageTest, TheWaitingClaimsComeFirstAndAllListsEveryClaim)
{
    m_server.onRequest("GET", kClaimsPath, [](const RecordedRequest &request) {
        // Only the filtered read carries pending=1. Any other query gets all three claims, one
        // waiting and two answered.
        if (request.rawQuery.startsWith("pending=1"))
            return ScriptedResponse::json(200, R"({"items": [{"id": "c1", "claimNumber": "CLM-1",
                "orderNumber": "", "amountClaimed": 0}], "page": 1, "hasMore": false})");
        return ScriptedResponse::json(200, R"({"items": [{"id": "c1", "claimNumber": "CLM-1"},
            {"id": "c2", "claimNumber": "CLM-2", "merchantDecision": "ours"},
            {"id": "c3", "claimNumber": "CLM-3", "merchantDecision": "not_ours"}], "hasMore": false})");
    });
    open();
    EXPECT_EQ(rawQueries(), QStringList{u"pending=1&page=1&limit=20"_qs});
    EXPECT_TRUE(page()->waitingChip()->value());
    // A claim without merchantDecision still waits for its answer and so offers both actions.
    EXPECT_EQ(page()->cards()->actionNames(row(0)),
              (QStringList{u"Not ours"_qs, u"Confirm it was ours"_qs}));

    QTest::mouseClick(page()->allChip(), Qt::LeftButton);
    // The status is already loaded at the moment of the click, so the size is checked too;
    // otherwise the old list of one would pass.
    ASSERT_TRUE(waitFor([this] {
        return page()->cubit().state().status == PagedListStatus::loaded &&
               page()->cubit().state().items.size() == 3;
    }));
    EXPECT_EQ(rawQueries().last(), u"page=1&limit=20") << "All sends no pending";
    EXPECT_TRUE(page()->allChip()->value());
    EXPECT_FALSE(page()->waitingChip()->value());
    EXPECT_TRUE(page()->cards()->actionNames(row(1)).isEmpty()) << "answered: no buttons";
    EXPECT_TRUE(page()->cards()->actionNames(row(2)).isEmpty());
}

TEST_F(BusinessClaimsPageTest, NothingWaitingShowsTheEmptyViewAndAFailureItsCode)
{
    // The first read gets the refusal and the second the empty list, so one script covers both the
    // error and the recovery.
    m_server.onSequence("GET", kClaimsPath,
                        {ScriptedResponse::json(403, R"({"error": {"code": "claimNotLinkedToMerchant"}})"),
                         ScriptedResponse::json(200, R"({"items": []})")});
    // The helper open() waits for loaded, which a refused first read does not reach, so the route
    // is opened directly.
    m_root->open(kBusinessClaimsRoute.path());
    ASSERT_TRUE(waitFor([this] { return page() && page()->stateView()->error().has_value(); }));
    // The user sees the text that belongs to the code, not the code itself.
    EXPECT_EQ(*page()->stateView()->error(), u"This claim isn't linked to your business.");
    page()->cubit().load();
    ASSERT_TRUE(waitFor([this] { return page()->emptyView() != nullptr; }));
    // A good read clears the earlier error even when it brings no claims, so the empty view and
    // the error do not show together.
    EXPECT_FALSE(page()->stateView()->error().has_value());
}

TEST_F(BusinessClaimsPageTest, APageTwoLandingAfterAFilterSwitchIsDropped)
{
    m_server.onRequest("GET", kClaimsPath, [](const RecordedRequest &request) {
        if (request.rawQuery == "pending=1&page=1&limit=20")
            return ScriptedResponse::json(200, R"({"items": [{"id": "w1"}], "page": 1, "hasMore": true})");
        if (request.rawQuery == "pending=1&page=2&limit=20") {
            ScriptedResponse slow =
                ScriptedResponse::json(200, R"({"items": [{"id": "w2"}], "page": 2, "hasMore": false})");
            // The second page is held for 250 ms, long enough to switch the filter while it is on
            // its way.
            slow.delay = std::chrono::milliseconds(250);
            return slow;
        }
        return ScriptedResponse::json(200, R"({"items": [{"id": "a1"}, {"id": "a2"}], "page": 1})");
    });
    m_root->open(kBusinessClaimsRoute.path());
    // Waits for the rows and not for loaded, because a list that has more may already have gone on
    // to read its second page.
    ASSERT_TRUE(waitFor([this] { return page() && !page()->cubit().state().items.empty(); }));
    BusinessClaimsCubit &cubit = page()->cubit();
    cubit.loadMore();
    // The request has reached the server but its answer has not come back, which is the moment the
    // filter switch has to hit.
    ASSERT_TRUE(waitFor([this] { return rawQueries().contains(u"pending=1&page=2&limit=20"_qs); }));
    // Asks again while a page is still loading. The call must change nothing, as the count at the
    // end confirms.
    cubit.loadMore();
    EXPECT_EQ(cubit.state().status, PagedListStatus::loadingMore);
    // Switching to All starts a new list while the second page of the old one is still open.
    cubit.loadPending(false);
    ASSERT_TRUE(waitFor([&cubit] { return cubit.state().status == PagedListStatus::loaded; }));
    // Waits 350 ms, longer than the 250 ms delay, so the late page has landed before the rows are
    // compared.
    QTest::qWait(350);
    std::vector<QString> ids;
    for (const ClaimSummaryModel &claim : cubit.state().items)
        ids.push_back(claim.id);
    EXPECT_EQ(ids, (std::vector<QString>{u"a1"_qs, u"a2"_qs})) << "the stale page 2 joined nothing";
    EXPECT_EQ(rawQueries().count(u"pending=1&page=2&limit=20"_qs), 1) << "one page at a time";
}

TEST_F(BusinessClaimsPageTest, ConfirmingSendsOneVerifyAndReloadsUnderTheSameFilter)
{
    m_server.on("GET", kClaimsPath,
                ScriptedResponse::json(200, R"({"items": [{"id": "c1", "claimNumber": "CLM-1"}]})"));
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"id": "c1", "merchantDecision": "ours"})");
    // Keeps the post open for 200 ms, so that the state while sending can be looked at.
    slow.delay = std::chrono::milliseconds(200);
    m_server.on("POST", kVerifyPath, slow);
    open();
    ASSERT_TRUE(press(0, BusinessClaimCardDelegate::verify));
    // The action only opens a sheet that asks first; nothing is posted before the yes.
    ASSERT_TRUE(waitFor([] { return openSheet<DailogueYesNoBottomSheet>() != nullptr; }));
    DailogueYesNoBottomSheet *confirm = openSheet<DailogueYesNoBottomSheet>();
    EXPECT_EQ(confirm->args().title, u"Confirm it was ours");
    // Calls the sheet's own callback, the same step its yes button leads to, without depending on
    // the layout.
    confirm->args().onYes();
    // The sending state is kept per claim id, so the checks below start only once c1 is marked.
    ASSERT_TRUE(waitFor([this] { return page()->cubit().sending(u"c1"_qs); }));
    EXPECT_FALSE(press(0, BusinessClaimCardDelegate::verify)) << "disabled while it is sent";
    // The cubit has its own guard behind the disabled button: a direct second call comes back busy
    // and posts nothing.
    EXPECT_TRUE(runTask(page()->cubit().verify(u"c1"_qs, u"ours"_qs, QString())).busy);
    ASSERT_TRUE(waitFor([this] {
        return snackText() == u"Confirmed. The claim is with the insurer now.";
    }));
    EXPECT_EQ(m_server.requestCount("POST", kVerifyPath), 1);
    // The list is read again after the answer, so the last request is waited for rather than
    // checked at once.
    EXPECT_TRUE(waitFor([this] { return m_server.requests().last().path == kClaimsPath; }));
    EXPECT_EQ(rawQueries().last(), u"pending=1&page=1&limit=20");
    // The reload comes after the post, so the post is searched for by its path and not taken as
    // the last request.
    const RecordedRequest *verify = nullptr;
    for (const RecordedRequest &request : m_server.requests())
        if (request.path == kVerifyPath)
            verify = &request;
    ASSERT_TRUE(verify);
    // Confirming takes no note, yet the field is still sent, as an empty text.
    EXPECT_EQ(verify->body, R"({"decision":"ours","note":""})");
}

TEST_F(BusinessClaimsPageTest, ADisputeSendsItsTrimmedNoteAndARefusalShowsItsCode)
{
    m_server.on("GET", kClaimsPath,
                ScriptedResponse::json(200, R"({"items": [{"id": "c1", "claimNumber": "CLM-1"}]})"));
    m_server.on("POST", kVerifyPath,
                ScriptedResponse::json(409, R"({"error": {"code": "claimAlreadyVerified"}})"));
    open();
    ASSERT_TRUE(press(0, BusinessClaimCardDelegate::dispute));
    ASSERT_TRUE(waitFor([] { return openSheet<ClaimDisputeSheet>() != nullptr; }));
    // Pressed through the accessibility action, which needs no coordinates while the sheet may
    // still be moving.
    openSheet<ClaimDisputeSheet>()->cancelButton()->accessiblePress();
    // Gives a post that should not happen 300 ms to arrive. Checked at once, the count would be 0
    // in either case.
    QTest::qWait(300);
    EXPECT_EQ(m_server.requestCount("POST", kVerifyPath), 0) << "cancel sends nothing";

    ASSERT_TRUE(press(0, BusinessClaimCardDelegate::dispute));
    // Cancel has closed the first sheet, so this waits for a new one.
    ASSERT_TRUE(waitFor([] { return openSheet<ClaimDisputeSheet>() != nullptr; }));
    openSheet<ClaimDisputeSheet>()->field()->setText(u"  Not from our shop  "_qs);
    openSheet<ClaimDisputeSheet>()->confirmButton()->accessiblePress();
    // The server refuses with 409, and its code is shown as a readable text in the snack.
    ASSERT_TRUE(waitFor([this] { return snackText() == u"This claim has already been reviewed."; }));
    // The spaces around the note are cut and those inside it stay. The post is still the last
    // request, so the refusal has not led to a new read of the list.
    EXPECT_EQ(m_server.requests().last().body, R"({"decision":"not_ours","note":"Not from our shop"})");
}

TEST_F(BusinessClaimsPageTest, AFailedFurtherPageKeepsTheListAndShowsNothing)
{
    m_server.onRequest("GET", kClaimsPath, [](const RecordedRequest &request) {
        // Only the second page fails; the first has one claim and says that more follow.
        if (request.rawQuery.contains("page=2"))
            return ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})");
        return ScriptedResponse::json(200, R"({"items": [{"id": "w1"}], "page": 1, "hasMore": true})");
    });
    m_root->open(kBusinessClaimsRoute.path());
    // The test never asks for the second page. The page does so itself, since one row with hasMore
    // set leaves room to load on.
    ASSERT_TRUE(waitFor([this] { return rawQueries().contains(u"pending=1&page=2&limit=20"_qs); }));
    // The status does turn to failed, so the checks below show that the page tells a failed
    // further page from a failed first one.
    ASSERT_TRUE(waitFor([this] { return page()->cubit().state().status == PagedListStatus::failed; }));
    AppRootStandIn::settle();
    // The claim from the first page is kept, so the dealer can go on working with it.
    EXPECT_EQ(page()->cubit().state().items.size(), 1u);
    EXPECT_FALSE(page()->stateView()->error().has_value());
    EXPECT_TRUE(snackText().isEmpty());
    // The list itself must stay in place and not give way to an error view.
    EXPECT_FALSE(page()->list()->isHidden());
}

}  // namespace
}  // namespace vorna::test
