// The legal gate end to end: the real gate, acceptance page, holder and repository under the
// root's stand-in, against the fake server, driven as a user drives them.
#include "features/auth/presentation/full_name_gate_page.h"
#include "features/language/presentation/language_page.h"
#include "features/legal/api/legal_gate_checker.h"
#include "features/legal/presentation/legal_acceptance_page.h"
#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/legal_document_detail_page.h"
#include "features/legal/presentation/widgets/legal_document_card.h"
#include "features/legal/presentation/widgets/legal_status_pill.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/label_value_row.h"
#include "core/frame/vorna_app_bar.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_fixture.h"
#include "legal_root_stand_in.h"
#include "open_sheet.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr const char *kLegalDocumentsPath = "/v2/me/legal-documents";
constexpr const char *kTermsAcceptPath = "/v2/me/legal-documents/terms/accept";

// One document with a title in both languages but a body in English alone. Its contentType and
// role give it the key "terms:customer", and the acceptance has to send that same role back.
const QByteArray kTermsPending = R"({"pending": [{"contentType": "terms", "role": "customer",
    "title": {"en": "Terms of use", "ne": "प्रयोगका सर्त"}, "bodyEn": "Be kind.",
    "publishedAt": "2026-03-01T10:00:00Z"}], "accepted": []})";
const QByteArray kNothingPending = R"({"pending": [], "accepted": []})";

class LegalAcceptancePageTest : public AppFixture
{
protected:
    LegalAcceptancePageTest()
    {
        // The logout tests look for this refresh token in the body of the revocation request.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh-1"));
        m_root.root.navigator->go(QStringLiteral("/ProbePage"));
        m_root.root.window.show();
        AppRootStandIn::settle();
    }

    // Keeps the event loop running in slices of up to 10 ms until done holds or ms of real time
    // have passed. The return value is the condition's last result, so a caller that ignores it
    // does not notice a timeout.
    static bool pumpUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // Scripts the answers to successive GETs in the order given, each with status 200. The gate
    // and the page it opens use up one answer between them, and the next one goes to the reload
    // after an acceptance.
    void serveDocuments(std::vector<QByteArray> bodies)
    {
        std::vector<ScriptedResponse> responses;
        for (QByteArray &body : bodies)
            responses.push_back(ScriptedResponse::json(200, std::move(body)));
        m_server.onSequence("GET", kLegalDocumentsPath, std::move(responses));
    }
    // Runs the gate from the probe page, as a launch or a sign-in does.
    bool runGate(std::optional<MeResponseModel> me = std::nullopt)
    {
        // True means the gate opened the acceptance page. An account document passed as me is what
        // later lets the last acceptance lead to the name page.
        return runTask(LegalGateChecker::check(m_root.root.probe(), std::move(me)));
    }
    // The acceptance page on top, its documents loaded.
    LegalAcceptancePage *loadedPage()
    {
        // The page can be missing or still loading while the loop runs, so both are checked on
        // each pass. After a timeout the result is null, which callers have to rule out before
        // they use the page.
        const bool loaded = pumpUntil([&] {
            auto *page = m_root.top<LegalAcceptancePage>();
            return page && page->cubit().state().is<LegalLoaded>();
        });
        return loaded ? m_root.top<LegalAcceptancePage>() : nullptr;
    }
    // The confirmation sheet that is open, not one still closing.
    static DailogueYesNoBottomSheet *sheet() { return openSheet<DailogueYesNoBottomSheet>(); }
    // A sheet that never opens ends this helper but not the test that called it, so callers follow
    // it with a check of their own on what the confirmation led to.
    void confirmSheet()
    {
        ASSERT_TRUE(pumpUntil([&] { return sheet() && sheet()->isVisible(); }));
        QTest::mouseClick(sheet()->yesButton(), Qt::LeftButton);
    }
    int posts(const QByteArray &path) const { return m_server.requestCount("POST", path); }
    void logOutAnswered(int status);

    // As a member of the derived class it is built after the base fixture and destroyed before it,
    // so the pages are gone before the fake server is.
    LegalRootStandIn m_root;
};

TEST_F(LegalAcceptancePageTest, OnePendingDocumentBlocksUntilAcceptedThenTheShellOpensOnTabZero)
{
    // The first answer makes the gate open the page. The second is read after the acceptance, and
    // its empty pending list is what lets the user go on to the shell.
    serveDocuments({kTermsPending, kNothingPending});
    m_server.on("POST", kTermsAcceptPath, ScriptedResponse::json(200, "{}"));
    ASSERT_TRUE(runGate());
    LegalAcceptancePage *page = loadedPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_root.stack(), (QStringList{"/ProbePage", "/LegalAcceptancePage"}));

    // No way back: the header has no back button and the back action is refused.
    EXPECT_EQ(page->appBar()->title(), u"Before you continue");
    // The button exists but is hidden, so the back action is tried as well: hiding the button
    // alone would not stop a back that comes from elsewhere.
    EXPECT_FALSE(page->appBar()->backButton()->isVisible());
    m_root.root.navigator->back();
    EXPECT_EQ(m_root.top<LegalAcceptancePage>(), page);

    ASSERT_EQ(page->cards().size(), 1u);
    const LegalDocumentCard *card = page->cards().front();
    EXPECT_EQ(card->title()->text(), u"Terms of use");
    EXPECT_EQ(card->roleText()->text(), u"For your Customer role");
    EXPECT_EQ(card->pill()->text(), u"Not yet accepted");
    EXPECT_EQ(card->publishedRow()->valueLabel()->text(), u"Mar 1, 2026");
    // Without an acceptance date the row carries the status as its label and a dash as its value.
    EXPECT_EQ(card->acceptedRow()->labelLabel()->text(), u"Not yet accepted");
    EXPECT_EQ(card->acceptedRow()->valueLabel()->text(), u"\u2014");
    EXPECT_EQ(card->acceptButton()->args().label, u"I accept these terms");
    EXPECT_TRUE(page->logoutLink()->isVisible());
    EXPECT_TRUE(page->deleteLink()->isVisible());

    QTest::mouseClick(card->acceptButton(), Qt::LeftButton);
    // No event loop runs between the click and this check, so the button has to turn busy within
    // the click itself, before the request is answered.
    EXPECT_TRUE(card->acceptButton()->args().busy);
    // The shell replaces the whole stack, the probe page included, so there is no route left to go
    // back to.
    ASSERT_TRUE(pumpUntil([&] { return m_root.stack() == QStringList{"/NavBottom"}; }));
    EXPECT_EQ(m_root.shellTab(), 0);
    ASSERT_EQ(posts(kTermsAcceptPath), 1);
    // The POST is not the last request, because the reload of the documents follows it, so it is
    // looked up by method.
    for (const RecordedRequest &request : m_server.requests()) {
        if (request.method == "POST") {
            EXPECT_EQ(ordered_json::parse(request.body), ordered_json({{"role", "customer"}}));
        }
    }
    // Two fetches in total: one that serves both the gate and the page, and one after the
    // acceptance.
    EXPECT_EQ(m_server.requestCount("GET", kLegalDocumentsPath), 2);
}

TEST_F(LegalAcceptancePageTest, AChangeOfLanguageRelabelsTheOpenPageInPlace)
{
    serveDocuments({kTermsPending});
    ASSERT_TRUE(runGate());
    LegalAcceptancePage *page = loadedPage();
    ASSERT_NE(page, nullptr);
    m_root.root.language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    // The same page pointer shows that the labels changed on the existing page and that no new one
    // was pushed in its place.
    ASSERT_EQ(m_root.top<LegalAcceptancePage>(), page);
    EXPECT_EQ(page->appBar()->title(), u"जारी राख्नुअघि");
    ASSERT_EQ(page->cards().size(), 1u);
    const LegalDocumentCard *card = page->cards().front();
    EXPECT_EQ(card->title()->text(), u"प्रयोगका सर्त");
    EXPECT_EQ(card->roleText()->text(), u"तपाईंको ग्राहक भूमिकाका लागि");
    EXPECT_EQ(card->acceptButton()->args().label, u"म यी सर्तहरू स्वीकार गर्छु");
    // Both titles came with the first answer, so a change of language needs no second request.
    EXPECT_EQ(m_server.requestCount("GET", kLegalDocumentsPath), 1);
}

TEST_F(LegalAcceptancePageTest, TheGateLetsTheUserThroughWhenNothingIsPendingOrTheFetchFails)
{
    struct Case
    {
        int status;
        QByteArray body;
    };
    // Nothing pending, a missing pending list, a server error, a list element that is not an
    // object and a document that is not an object. The gate gives way in each of them, so a fault
    // on the server cannot lock users out.
    const Case cases[] = {
        {200, kNothingPending},
        {200, R"({"accepted": [{"contentType": "terms"}]})"},
        {500, R"({"error": {"code": "internalServerError"}})"},
        {200, R"({"pending": ["terms"]})"},
        {200, R"([1, 2])"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.constData());
        // Clearing the cache makes the gate read this case's answer and not one kept from the case
        // before.
        ApiServiceV2::clearMemoryCache();
        m_server.on("GET", kLegalDocumentsPath, ScriptedResponse::json(c.status, c.body));
        EXPECT_FALSE(runGate());
        AppRootStandIn::settle();
        EXPECT_EQ(m_root.stack(), QStringList{"/ProbePage"});
    }
}

TEST_F(LegalAcceptancePageTest, TheLastAcceptanceAfterASignInWithoutANameOpensTheNamePage)
{
    serveDocuments({kTermsPending, kNothingPending});
    m_server.on("POST", kTermsAcceptPath, ScriptedResponse::json(200, "{}"));
    // The string "true" is not the boolean the name gate looks for, so this account counts as
    // having no name.
    const MeResponseModel me = MeResponseModel::fromMap(
        ordered_json::parse(R"({"user": {"id": "u1"}, "onboarding": {"hasName": "true"}})"));
    ASSERT_TRUE(runGate(me));
    LegalAcceptancePage *page = loadedPage();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->cards().front()->acceptButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return m_root.top<FullNameGatePage>() != nullptr; }));
    // The name page goes on top of the acceptance page instead of replacing it, which is why going
    // back from it needs the handling checked below.
    EXPECT_EQ(m_root.stack(),
              (QStringList{"/ProbePage", "/LegalAcceptancePage", "/FullNameGatePage"}));
    // The shell must not open underneath or ahead of the name page.
    EXPECT_TRUE(m_root.shellExtras.empty());

    // Back from the name page does not strand the user on an acceptance page with nothing
    // left to accept: it goes on to the shell, as Skip does.
    m_root.root.navigator->back();
    ASSERT_TRUE(pumpUntil([&] { return m_root.stack() == QStringList{"/NavBottom"}; }));
    EXPECT_EQ(m_root.shellTab(), 0);
}

TEST_F(LegalAcceptancePageTest, AFailedAcceptanceIsSilentAndAcceptingOneOfTwoKeepsThePage)
{
    // The second answer, read after the successful acceptance, leaves out the accepted document,
    // so the list shrinks through the reload.
    serveDocuments({R"({"pending": [{"contentType": "terms", "role": "customer"},
                                     {"contentType": "privacy", "role": "owner"}]})",
                    R"({"pending": [{"contentType": "privacy", "role": "owner"}]})"});
    // The same document is refused first and accepted on the second try.
    m_server.onSequence("POST", kTermsAcceptPath,
                        {ScriptedResponse::json(500, R"({"error": {"code": "unknown"}})"),
                         ScriptedResponse::json(200, "{}")});
    ASSERT_TRUE(runGate());
    LegalAcceptancePage *page = loadedPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cards().size(), 2u);
    EXPECT_EQ(page->cards()[1]->roleText()->text(), u"For your Merchant role");

    QTest::mouseClick(page->cards().front()->acceptButton(), Qt::LeftButton);
    // The click sets the busy key at once, so an empty key here means that the refused request has
    // been answered.
    ASSERT_TRUE(pumpUntil([&] { return page->busyKey().isEmpty(); }));
    EXPECT_EQ(page->cards().size(), 2u);
    EXPECT_FALSE(page->cards().front()->acceptButton()->args().busy);
    // A refused acceptance does not fetch the documents again, and the two cards stay as they
    // were.
    EXPECT_EQ(m_server.requestCount("GET", kLegalDocumentsPath), 1);
    EXPECT_EQ(currentSnackBar(page), nullptr);

    QTest::mouseClick(page->cards().front()->acceptButton(), Qt::LeftButton);
    // Waits for both conditions, since the refused attempt has shown that the page can stop being
    // busy with two cards still on it.
    ASSERT_TRUE(pumpUntil([&] { return page->busyKey().isEmpty() && page->cards().size() == 1; }));
    // The key joins kind and role with a colon, so the remaining card is the one for the privacy
    // text in the owner role.
    EXPECT_EQ(page->cards().front()->document().key(), u"privacy:owner");
    EXPECT_EQ(m_root.top<LegalAcceptancePage>(), page);
    EXPECT_EQ(posts(kTermsAcceptPath), 2);
}

TEST_F(LegalAcceptancePageTest, AFailedLoadShowsTheErrorCardWithoutTheLinksAndRetries)
{
    m_server.onSequence("GET", kLegalDocumentsPath,
                        {ScriptedResponse::json(500, R"({"error": {"code": "networkError"}})"),
                         ScriptedResponse::json(200, kTermsPending)});
    // The page is opened by its route, because the gate lets the user through on a failed fetch
    // and would never show it.
    m_root.root.navigator->go(QStringLiteral("/LegalAcceptancePage"));
    ASSERT_TRUE(pumpUntil([&] {
        auto *page = m_root.top<LegalAcceptancePage>();
        return page && page->stateView()->errorCard();
    }));
    LegalAcceptancePage *page = m_root.top<LegalAcceptancePage>();
    EXPECT_FALSE(page->logoutLink()->isVisible());
    // The error card's button loads the documents again on the same page, and this request takes
    // the second scripted answer.
    QTest::mouseClick(page->stateView()->errorCard()->actionButton(), Qt::LeftButton);
    ASSERT_NE(loadedPage(), nullptr);
    EXPECT_EQ(page->cards().size(), 1u);
    EXPECT_TRUE(page->logoutLink()->isVisible());
}

TEST_F(LegalAcceptancePageTest, TheFullDocumentOpensAsPlainText)
{
    // The body carries markup on purpose: the detail page has to show the tags as typed characters
    // and not render them or offer a link.
    serveDocuments({R"({"pending": [{"contentType": "terms", "role": "customer",
                        "title": {"en": "Terms"}, "bodyEn": "<b>Be kind.</b> <a href='x'>x</a>"}]})"});
    ASSERT_TRUE(runGate());
    LegalAcceptancePage *page = loadedPage();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->cards().front()->readLink(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return m_root.top<LegalDocumentDetailPage>() != nullptr; }));
    const LegalDocumentDetailPage *detail = m_root.top<LegalDocumentDetailPage>();
    EXPECT_EQ(detail->appBar()->title(), u"Terms");
    EXPECT_EQ(detail->body()->text(), u"<b>Be kind.</b> <a href='x'>x</a>");
    EXPECT_TRUE(detail->appBar()->backButton()->isVisible());
    // The detail page can be left with back, unlike the acceptance page underneath, which is found
    // again as the same object.
    m_root.root.navigator->back();
    EXPECT_EQ(m_root.top<LegalAcceptancePage>(), page);
}

// Logs out from the acceptance page while the server answers the revocation with status.
void LegalAcceptancePageTest::logOutAnswered(int status)
{
    serveDocuments({kTermsPending});
    m_server.on("POST", "/v2/auth/logout", ScriptedResponse::json(status, "{}"));
    // Fills the profile first, so that the empty user id checked after the logout shows that it
    // was cleared.
    m_root.profile.emitFromLogin(
        QStringLiteral("Sita"), QStringLiteral("9800000000"),
        MeResponseModel::fromMap(ordered_json::parse(R"({"user": {"id": "u1"}})")));
    ASSERT_TRUE(runGate());
    LegalAcceptancePage *page = loadedPage();
    ASSERT_NE(page, nullptr);

    QTest::mouseClick(page->logoutLink(), Qt::LeftButton);
    confirmSheet();
    ASSERT_TRUE(pumpUntil([&] { return m_root.top<LanguagePage>() != nullptr; }));
    EXPECT_EQ(m_root.stack(), QStringList{"/LanguagePage"});
    // The language page opens as the start of a fresh run and not as a visit from the settings.
    EXPECT_FALSE(m_root.top<LanguagePage>()->fromSettings());
    EXPECT_TRUE(signedOut());
    EXPECT_TRUE(m_root.profile.userId().isEmpty());
    ASSERT_EQ(posts("/v2/auth/logout"), 1);
    for (const RecordedRequest &request : m_server.requests()) {
        if (request.path == "/v2/auth/logout") {
            EXPECT_EQ(ordered_json::parse(request.body),
                      ordered_json({{"refreshToken", "refresh-1"}}));
        }
    }
}

TEST_F(LegalAcceptancePageTest, LogoutRevokesTheSessionClearsItAndStartsOver)
{
    logOutAnswered(200);
}

TEST_F(LegalAcceptancePageTest, ARefusedRevocationStillSignsTheDeviceOut)
{
    // The answer 500 changes none of the expectations: the tokens and the profile are cleared, and
    // the revocation is tried once and not repeated.
    logOutAnswered(500);
}

TEST_F(LegalAcceptancePageTest, ACancelledLogoutChangesNothing)
{
    serveDocuments({kTermsPending});
    ASSERT_TRUE(runGate());
    LegalAcceptancePage *page = loadedPage();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->logoutLink(), Qt::LeftButton);
    // The sheet opens through the event loop, so it has to be waited for before its buttons can be
    // clicked.
    ASSERT_TRUE(pumpUntil([&] { return sheet() && sheet()->isVisible(); }));
    EXPECT_EQ(sheet()->titleText()->text(), u"Log out?");
    QTest::mouseClick(sheet()->noButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(m_root.top<LegalAcceptancePage>(), page);
    EXPECT_FALSE(signedOut());
    // The revocation is sent after the confirmation and not when the link is clicked.
    EXPECT_EQ(posts("/v2/auth/logout"), 0);
}

TEST_F(LegalAcceptancePageTest, DeletingTheAccountSignsOutOrShowsTheErrorAndBlocksTheLinksMeanwhile)
{
    serveDocuments({kTermsPending});
    ScriptedResponse refused =
        ScriptedResponse::json(500, R"({"error": {"code": "networkError"}})");
    // The delay keeps the first deletion open long enough to see both links disabled while it
    // runs.
    refused.delay = 200ms;
    // The first deletion that reaches the server is refused and the second succeeds. The attempt
    // made offline takes neither answer.
    m_server.onSequence("DELETE", "/v2/me", {refused, ScriptedResponse::json(200, "{}")});
    ASSERT_TRUE(runGate());
    LegalAcceptancePage *page = loadedPage();
    ASSERT_NE(page, nullptr);

    QTest::mouseClick(page->deleteLink(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return sheet() && sheet()->isVisible(); }));
    EXPECT_TRUE(sheet()->args().danger);
    EXPECT_EQ(sheet()->yesButton()->args().label, u"Delete my account");
    confirmSheet();
    ASSERT_TRUE(pumpUntil([&] { return page->deleteLink()->args().disabled; }));
    EXPECT_TRUE(page->logoutLink()->args().disabled);
    // Unlike a failed acceptance, a failed deletion tells the user, and it leaves the session and
    // the page in place with the links enabled again.
    ASSERT_TRUE(pumpUntil([&] { return currentSnackBar(page) != nullptr; }));
    EXPECT_EQ(currentSnackBar(page)->message(),
              u"Couldn't reach the server. Check your connection and try again.");
    EXPECT_FALSE(page->deleteLink()->args().disabled);
    EXPECT_EQ(m_root.top<LegalAcceptancePage>(), page);
    EXPECT_FALSE(signedOut());

    // Offline, the deletion does not start.
    m_connectivity.setOnline(false);
    QTest::mouseClick(page->deleteLink(), Qt::LeftButton);
    confirmSheet();
    AppRootStandIn::settle();
    // The count of one is the refused deletion from before, so the offline attempt did not reach
    // the server.
    EXPECT_EQ(m_server.requestCount("DELETE", "/v2/me"), 1);

    m_connectivity.setOnline(true);
    QTest::mouseClick(page->deleteLink(), Qt::LeftButton);
    confirmSheet();
    ASSERT_TRUE(pumpUntil([&] { return m_root.top<LanguagePage>() != nullptr; }));
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(m_server.requestCount("DELETE", "/v2/me"), 2);
    // Deleting the account ends the session on the device without a separate logout request.
    EXPECT_EQ(posts("/v2/auth/logout"), 0);
}

}  // namespace
}  // namespace vorna::test
