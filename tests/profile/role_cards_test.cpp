// The profile page's legacy business-link box and its role cards (the employer's and the
// administrator's), over the real holders and repositories against the fake server; the
// unlink holder and the dealer's profile document on their own.
#include "features/admin/presentation/widgets/admin_access_card.h"
#include "features/admin/presentation/widgets/admin_audit_link.h"
#include "features/business/api/dealer_profile_model.h"
#include "features/business/presentation/widgets/agent_employer_card.h"
#include "features/linked/presentation/unlink_cubit.h"
#include "features/profile/presentation/profile_page.h"
#include "features/profile/presentation/widgets/business_link_box.h"
#include "features/profile/presentation/widgets/linked_accounts_card.h"

#include "core/navigation/route_error_page.h"
#include "core/network/json_read.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/skeleton_loader.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "l10n/l10n.h"
#include "profile_root.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace vorna::test {
namespace {

// The answer to GET /v2/me: the id is the subject of the signed-in token, and there are no
// memberships, so the role in these tests comes from the emitted identity.
constexpr char kRoleMe[] =
    R"({"user":{"id":"u1","name":"Sita","phone":"9801234567","email":""},"memberships":[]})";
// A "/v1" path, so it is scripted and counted on m_server directly; answer() and count() would put
// "/v2" in front of it.
const QByteArray kUnlinkPath = "/v1/vorna/unlink/";

// An identity of the current API: the role the memberships give, its dealer, the flag.
ProfileState identity(const char *status, const char *dealerId, bool admin)
{
    return {ProfileMinimal{.id = QStringLiteral("u1"),
                           .name = QStringLiteral("Sita"),
                           .status = QString::fromLatin1(status),
                           .phoneNumber = QStringLiteral("9801234567"),
                           .isLinkedTo = QString::fromLatin1(dealerId),
                           .admin = admin,
                           .userType = QString::fromLatin1(status),
                           .dealerCapabilities = {}}};
}

// Drives the real profile page. The constructor scripts /me before any test opens the page, since
// open() waits for that answer.
class RoleCardsTest : public ProfileTest
{
protected:
    RoleCardsTest() { answer("GET", "/me", kRoleMe); }

    // Emits the identity before the route opens, so the page is built from it at once. The checks
    // are not fatal: a route that gave another page yields null here, which the caller has to
    // expect.
    ProfilePage *open(const ProfileState &who)
    {
        m_root->profile.emit(who);
        m_root->root.open(QStringLiteral("/ProfilePage"));
        ProfilePage *page = m_root->page<ProfilePage>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([page] { return page && page->me().has_value(); }));
        return page;
    }
    // The fatal check on null leaves only this helper, not the calling test. Settling after the
    // click lets the sheet, route or request it started take effect before the caller looks.
    static void press(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }
    QString snack() const { return snackText(&m_root->root.window); }
    // Matches on the path alone, newest first; empty when no unlink was sent.
    QByteArray lastUnlinkBody() const
    {
        for (qsizetype i = m_server.requests().size() - 1; i >= 0; --i) {
            if (m_server.requests()[i].path == kUnlinkPath)
                return m_server.requests()[i].body;
        }
        return {};
    }

    // The base fixture is built first, so the server and the session exist by the time this root
    // is made, and the root is gone before they are. On reassignment the new root is built before
    // the old one is destroyed.
    std::unique_ptr<ProfileRoot> m_root = std::make_unique<ProfileRoot>();
};

// The table fixes the rules. The link box needs a customer with a dealer id; a member gets the
// employer's card even with the admin flag; for the other roles the flag alone brings the
// administrator's card. The status " Customer " shows that case and outer spaces do not matter.
TEST_F(RoleCardsTest, TheIdentityDecidesTheLinkBoxAndTheRoleCard)
{
    m_server.on("GET", "/v2/dealers/d1",
                ScriptedResponse::json(200, R"({"_id":"d1","displayName":"Himal Gas"})"));
    enum class Card { none, employer, admin };
    const struct
    {
        const char *status;
        const char *dealerId;
        bool admin;
        bool linkBox;
        Card card;
    } cases[] = {
        {"customer", "", false, false, Card::none},
        {" Customer ", "d1", false, true, Card::none},  // left a membership, still linked
        {"member", "d1", false, false, Card::employer},
        {"member", "d1", true, false, Card::employer},  // an administrator on delivery duty
        {"customer", "", true, false, Card::admin},
        {"customer", "d1", true, true, Card::admin},
        {"business", "d1", true, false, Card::admin},
        {"business", "d1", false, false, Card::none},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.status) + " " + testCase.dealerId +
                     (testCase.admin ? " admin" : ""));
        // A new root for each case, so no page, card or identity is carried over from the one
        // before.
        m_root = std::make_unique<ProfileRoot>();
        ProfilePage *page = open(identity(testCase.status, testCase.dealerId, testCase.admin));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->businessLinkBox() != nullptr, testCase.linkBox);
        QWidget *card = page->roleCard();
        // Both casts are checked in each case, so Card::none means neither card is there, and one
        // kind can't pass for the other. A null card casts to null.
        EXPECT_EQ(qobject_cast<AgentEmployerCard *>(card) != nullptr,
                  testCase.card == Card::employer);
        EXPECT_EQ(qobject_cast<AdminAccessCard *>(card) != nullptr, testCase.card == Card::admin);
        if (auto *employer = qobject_cast<AgentEmployerCard *>(card)) {
            EXPECT_EQ(employer->dealerId(), u"d1");
        }
    }
}

// Follows one box through its first load, a failed refresh, a good refresh and a change of dealer.
// The same widget is used throughout, so the box must survive the identity change and only swap
// its text.
TEST_F(RoleCardsTest, TheLinkBoxNamesTheBusinessWithADashUntilItsNameIsRead)
{
    const QByteArray path = "/v2/dealers/d7";
    const auto named = [](const char *name) {
        return ScriptedResponse::json(200, QByteArray(R"({"_id":"d7","displayName":")") + name +
                                               R"("})");
    };
    // The name comes with outer spaces, and the box is expected to show it without them.
    m_server.on("GET", path, named(" Himal Gas "));
    // Holding the answer keeps the read open, so the dash can be seen for certain before the name
    // arrives.
    m_server.hold("GET", path);
    ProfilePage *page = open(identity("customer", "d7", false));
    BusinessLinkBox *box = page->businessLinkBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    EXPECT_EQ(box->businessText()->text(), u"Business: —");
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([box] { return box->businessText()->text() == u"Business: Himal Gas"; }));

    // A failed pull-down keeps the name; the next one reads it again.
    m_server.on("GET", path, ScriptedResponse::json(500, R"({"error":{"code":"internal"}})"));
    runTask(page->refresh());
    EXPECT_EQ(box->businessText()->text(), u"Business: Himal Gas");
    m_server.on("GET", path, named("Himal Gas Udhyog"));
    runTask(page->refresh());
    EXPECT_EQ(box->businessText()->text(), u"Business: Himal Gas Udhyog");
    // The failed refresh above has also stayed silent: no snack is shown for it.
    EXPECT_EQ(snack(), QString());

    // Linked to another dealer: a dash until its own name comes; the first one's late answer
    // is dropped.
    m_server.on("GET", "/v2/dealers/d8",
                ScriptedResponse::json(200, R"({"_id":"d8","displayName":"Everest Gas"})"));
    // Both dealers are held so that the two reads overlap: d7's from the pull-down and d8's from
    // the identity change.
    m_server.hold("GET", path);
    m_server.hold("GET", "/v2/dealers/d8");
    // The task is kept, not run to its end, because d7's read must still be open when the identity
    // moves to d8.
    QCoro::Task<void> pull = page->refresh();
    m_root->profile.emit(identity("customer", "d8", false));
    AppRootStandIn::settle();
    EXPECT_EQ(box->businessText()->text(), u"Business: —");
    // Two held requests prove that d7's read really is still under way beside d8's; with only one,
    // the late answer would not be tested.
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 2; }));
    m_server.releaseHeld();
    runTask(std::move(pull));
    // Waits for anything but the dash, then checks which name came. If d7's late "Himal Gas
    // Udhyog" were shown first, the wait would end on it and the next line would fail.
    ASSERT_TRUE(waitUntil([box] { return box->businessText()->text() != u"Business: —"; }));
    EXPECT_EQ(box->businessText()->text(), u"Business: Everest Gas");
}

TEST_F(RoleCardsTest, ABusinessWhoseNameCannotBeReadShowsADash)
{
    // Each case has its own dealer id because the server, unlike the root, lives through the whole
    // loop. With a shared id, requestCount() would already be above zero from the case before and
    // the wait below would end too early.
    const struct
    {
        const char *dealerId;
        int status;
        const char *body;
    } cases[] = {
        {"d7", 500, R"({"error":{"code":"internal"}})"},
        {"d8", 403, R"({"error":{"code":"forbidden"}})"},
        {"d9", 200, R"([])"},                   // not an object
        {"d10", 200, R"({"displayName":" "})"},  // no name
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.body);
        m_root = std::make_unique<ProfileRoot>();
        const QByteArray path = QByteArray("/v2/dealers/") + testCase.dealerId;
        m_server.on("GET", path, ScriptedResponse::json(testCase.status, testCase.body));
        ProfilePage *page = open(identity("customer", testCase.dealerId, false));
        ASSERT_TRUE(waitUntil([this, &path] { return m_server.requestCount("GET", path) > 0; }));
        // The pull-down ends after its own read, answered as the first.
        runTask(page->refresh());
        ASSERT_NE(page->businessLinkBox(), nullptr);
        EXPECT_EQ(page->businessLinkBox()->businessText()->text(), u"Business: —");
        EXPECT_EQ(snack(), QString());
    }
}

// Covers the card from its loading state to its two links. The dealer's name must appear both on
// its own and inside the sentence on ending the employment.
TEST_F(RoleCardsTest, TheEmployerCardNamesTheDealerOrADashAndLinksOn)
{
    m_server.on("GET", "/v2/dealers/d1",
                ScriptedResponse::json(200, R"({"_id":"d1","displayName":"Himal Gas"})"));
    // Held so that the loading state can be checked before any answer could end it.
    m_server.hold("GET", "/v2/dealers/d1");
    ProfilePage *page = open(identity("member", "d1", false));
    auto *card = qobject_cast<AgentEmployerCard *>(page->roleCard());
    ASSERT_NE(card, nullptr);
    // The skeleton covers the card while the dealer loads.
    EXPECT_TRUE(card->isLoading());
    EXPECT_TRUE(card->skeleton()->isActive());
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([card] { return !card->isLoading(); }));
    EXPECT_FALSE(card->skeleton()->isActive());
    EXPECT_EQ(card->nameText()->text(), u"Himal Gas");
    EXPECT_EQ(card->sentenceText()->text(),
              u"Only Himal Gas can end this employment relationship.");
    EXPECT_EQ(card->employerInfoTile()->args().title, u"Employer info");
    EXPECT_EQ(card->earningsTile()->args().title, u"Today's earnings");

    // No page of this build answers "/EmployerInfoPage": the navigator's error page.
    VornaNavigator *navigator = m_root->root.navigator;
    // Kept to show that the error page is pushed on top of the profile page, which the pop then
    // brings back for the second link.
    const int depth = navigator->depth();
    press(card->employerInfoTile()->inkWell());
    auto *error = qobject_cast<RouteErrorPage *>(navigator->currentPage());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->location(), u"/EmployerInfoPage");
    EXPECT_EQ(navigator->depth(), depth + 1);
    navigator->pop();
    AppRootStandIn::settle();

    // Today's earnings: the shell on its third tab, in place of the stack.
    press(card->earningsTile()->inkWell());
    // A single location in the list means the profile page is no longer beneath the shell, so
    // nothing may go back to it or use the card after this.
    EXPECT_EQ(navigator->locations(), QStringList{QStringLiteral("/NavBottom?initialTab=2")});
}

// A read that fails still ends the loading state. In the last case the name "X" is readable, yet
// the text price makes the whole document fail, so the card shows a dash instead of a half-read
// dealer.
TEST_F(RoleCardsTest, AnEmployerThatCannotBeReadShowsADash)
{
    const struct
    {
        int status;
        const char *body;
    } cases[] = {
        {500, R"({"error":{"code":"internal"}})"},
        {200, R"([])"},                                                     // not an object
        {200, R"({"displayName":"X","offering":{"refillPrice":"1450"}})"},  // a price as text
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.body);
        m_root = std::make_unique<ProfileRoot>();
        m_server.on("GET", "/v2/dealers/d1",
                    ScriptedResponse::json(testCase.status, testCase.body));
        ProfilePage *page = open(identity("member", "d1", false));
        auto *card = qobject_cast<AgentEmployerCard *>(page->roleCard());
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(waitUntil([card] { return !card->isLoading(); }));
        EXPECT_EQ(card->nameText()->text(), u"—");
        EXPECT_EQ(card->sentenceText()->text(), u"Only — can end this employment relationship.");
        EXPECT_EQ(snack(), QString());
    }
}

// The link is checked by the location it asks for: the error page reports the route that was
// requested, so the target is proved without the page itself.
TEST_F(RoleCardsTest, TheAdminCardOpensTheAuditLogRouteWhichThisBuildLacks)
{
    ProfilePage *page = open(identity("customer", "", true));
    auto *card = qobject_cast<AdminAccessCard *>(page->roleCard());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleText()->text(), u"Admin access");
    EXPECT_TRUE(card->policyText()->text().startsWith(u"You can read everything on the platform."));
    EXPECT_EQ(card->auditLink()->label(), u"View recent actions");
    // A button for the keyboard and for screen readers.
    EXPECT_TRUE(card->auditLink()->focusPolicy() & Qt::TabFocus);
    // Qt keeps the returned interface in its own cache, so the test must not delete it.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(card->auditLink());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), u"View recent actions");
    press(card->auditLink());
    auto *error = qobject_cast<RouteErrorPage *>(m_root->root.navigator->currentPage());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->location(), u"/AuditLogPage");
}

// The language changes after the page is open, so widgets already built have to relabel
// themselves. A customer with both a dealer and the admin flag is used because that identity shows
// the box and the administrator's card together.
TEST_F(RoleCardsTest, ALanguageChangeRelabelsTheBoxAndTheRoleCards)
{
    m_server.on("GET", "/v2/dealers/d1", ScriptedResponse::json(200, R"({"displayName":"Himal"})"));
    ProfilePage *page = open(identity("customer", "d1", true));
    m_root->root.language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    BusinessLinkBox *box = page->businessLinkBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleText()->text(), l10n::youAreLinkedToThisBusiness(page));
    // The dealer's name may still be loading at the change, so this waits for label and name
    // together. Only the label is translated; the name stays as the server sent it.
    ASSERT_TRUE(waitUntil([box, page] {
        return box->businessText()->text() == l10n::businessLabel(page) + u": Himal";
    }));
    EXPECT_EQ(box->unlinkButton()->args().label, l10n::unlinkAccount(page));
    auto *admin = qobject_cast<AdminAccessCard *>(page->roleCard());
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->titleText()->text(), l10n::adminAccessCard(page));
    EXPECT_EQ(admin->auditLink()->label(), l10n::viewAuditLog(page));

    // The identity turns to a delivery member's: the employer's card, in the same language.
    m_root->profile.emit(identity("member", "d1", true));
    AppRootStandIn::settle();
    EXPECT_EQ(page->businessLinkBox(), nullptr);
    auto *employer = qobject_cast<AgentEmployerCard *>(page->roleCard());
    ASSERT_NE(employer, nullptr);
    ASSERT_TRUE(waitUntil([employer] { return !employer->isLoading(); }));
    // Comparing with l10n alone would also pass if the language had never changed, as both sides
    // would be English. This line rules that out.
    EXPECT_NE(employer->employerInfoTile()->args().title, u"Employer info");
    EXPECT_EQ(employer->employerInfoTile()->args().title, l10n::employerInfo(page));
    EXPECT_EQ(employer->sentenceText()->text(),
              l10n::onlyEmployerCanEndRelationship(page, QStringLiteral("Himal")));
}

// Goes through the whole flow on one page: refusal, consent, the wait and the result. The order
// matters, since the final count of one request also proves that the refusal and the extra tap
// sent nothing.
TEST_F(RoleCardsTest, UnlinkingAsksFirstThenLeavesTheBusinessAndHidesTheBox)
{
    m_server.on("POST", kUnlinkPath, ScriptedResponse::json(200, R"({"ok":true})"));
    ProfilePage *page = open(identity("customer", "d7", false));
    BusinessLinkBox *box = page->businessLinkBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleText()->text(), u"You are linked to this business");
    EXPECT_EQ(box->unlinkButton()->args().label, u"Unlink Account");

    // No: nothing is sent.
    press(box->unlinkButton());
    ASSERT_NE(confirmSheet(), nullptr);
    EXPECT_EQ(confirmSheet()->args().title, u"Are you sure you want to unlink?");
    EXPECT_EQ(confirmSheet()->yesButton()->args().label, u"Yes");
    EXPECT_EQ(confirmSheet()->noButton()->args().label, u"No");
    press(confirmSheet()->noButton());
    EXPECT_EQ(m_server.requestCount("POST", kUnlinkPath), 0);

    // Yes: busy while the request runs, a second tap opens nothing.
    m_server.hold("POST", kUnlinkPath);
    press(box->unlinkButton());
    press(confirmSheet()->yesButton());
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    EXPECT_TRUE(box->unlinkButton()->args().busy);
    press(box->unlinkButton());
    EXPECT_EQ(confirmSheet(), nullptr);
    // Compared as parsed JSON, so spacing does not matter. The number is the one given by the
    // identity and by /me alike.
    EXPECT_EQ(nlohmann::ordered_json::parse(lastUnlinkBody().toStdString()),
              nlohmann::ordered_json::parse(R"({"phoneNumber":"9801234567"})"));

    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([this] { return snack() == u"Unlinked with business"; }));
    // Success clears the dealer id in the profile holder, and the box goes with it. The page is
    // asked for the box again because the old pointer may no longer be valid.
    EXPECT_EQ(m_root->profile.isLinkedTo(), QString());
    EXPECT_EQ(page->businessLinkBox(), nullptr);
    EXPECT_EQ(m_server.requestCount("POST", kUnlinkPath), 1);
}

// Both refusals come with status 400 and differ only in the body, which decides the message shown.
TEST_F(RoleCardsTest, ARefusedUnlinkShowsItsMessageAndKeepsTheBox)
{
    const struct
    {
        const char *body;
        const char *snack;
    } cases[] = {
        // The body's text is the code messageCode reads; a JSON body is shown as generic.
        {R"("networkError")", "Couldn't reach the server. Check your connection and try again."},
        {R"({"message":"no link"})", "Something went wrong. Please try again."},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.body);
        m_root = std::make_unique<ProfileRoot>();
        m_server.on("POST", kUnlinkPath, ScriptedResponse::json(400, testCase.body));
        ProfilePage *page = open(identity("customer", "d7", false));
        press(page->businessLinkBox()->unlinkButton());
        press(confirmSheet()->yesButton());
        ASSERT_TRUE(waitUntil([this] { return !snack().isEmpty(); }));
        EXPECT_EQ(snack(), QString::fromUtf8(testCase.snack));
        EXPECT_NE(page->businessLinkBox(), nullptr);
        // The busy look has to end on failure too; while it lasts a tap opens no sheet, and the
        // user could not try again.
        EXPECT_FALSE(page->businessLinkBox()->unlinkButton()->args().busy);
        EXPECT_EQ(m_root->profile.isLinkedTo(), u"d7");
    }
}

// The unlink holder belongs to the root, not to the page, so it still reaches success after the
// page is gone. The identity stays at d7 and no snack appears, which shows that applying the
// result is tied to the page.
TEST_F(RoleCardsTest, AnUnlinkEndingAfterThePageWasLeftChangesNothing)
{
    m_server.on("POST", kUnlinkPath, ScriptedResponse::json(200, "{}"));
    m_server.hold("POST", kUnlinkPath);
    ProfilePage *page = open(identity("customer", "d7", false));
    press(page->businessLinkBox()->unlinkButton());
    press(confirmSheet()->yesButton());
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    m_root->root.navigator->pop();
    // Carries out pending deleteLater() calls now, so that a page scheduled for deletion by the
    // pop is really gone before the answer is let through.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AppRootStandIn::settle();
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([this] { return m_root->unlink.unlinkState().is<UnlinkSuccess>(); }));
    // Another turn after the success, so that a late listener would have acted before the checks
    // that nothing changed.
    AppRootStandIn::settle();
    EXPECT_EQ(m_root->profile.isLinkedTo(), u"d7");
    EXPECT_EQ(snack(), QString());
}

// Uses the holder alone, with no root or page, over the fixture's server and connectivity switch.
class UnlinkCubitTest : public ProfileTest
{
};

TEST_F(UnlinkCubitTest, OfflineNothingHappensElseLoadingThenTheAnswer)
{
    // A 204 with an empty body has to count as success, so the holder can't depend on the "ok"
    // field other tests send.
    m_server.on("POST", kUnlinkPath, ScriptedResponse::json(204, ""));
    UnlinkCubit cubit;
    std::vector<int> seen;
    // Records 1 for loading, 2 for success and 3 for any other state. Declared after the cubit and
    // the vector, the subscription is destroyed before both, so its callback can't write to a dead
    // vector.
    const Subscription subscription = cubit.listen([&seen](const UnlinkState &state) {
        seen.push_back(state.is<UnlinkLoading>() ? 1 : state.is<UnlinkSuccess>() ? 2 : 3);
    });
    m_connectivity.setOnline(false);
    cubit.unlink(QStringLiteral("9801234567"));
    AppRootStandIn::settle();
    EXPECT_TRUE(cubit.state().is<UnlinkInitial>());
    EXPECT_EQ(m_server.requestCount("POST", kUnlinkPath), 0);

    m_connectivity.setOnline(true);
    cubit.unlink(QStringLiteral("9801234567"));
    ASSERT_TRUE(waitUntil([&cubit] { return cubit.state().is<UnlinkSuccess>(); }));
    // Exactly two entries: neither the subscribing nor the offline call emitted a state, or there
    // would be more than loading and success.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    // A transport failure carries its code.
    m_server.on("POST", kUnlinkPath, ScriptedResponse::dropped());
    cubit.unlink(QStringLiteral("9801234567"));
    ASSERT_TRUE(waitUntil([&cubit] { return cubit.state().is<UnlinkError>(); }));
    // The state holds the bare code, not a sentence; turning it into the text a user reads happens
    // later, as the refused unlink test shows for the same code.
    EXPECT_EQ(cubit.state().as<UnlinkError>()->message, u"networkError");
}

// Three parts: the defaults of an empty object, a full document with odd values among the good
// ones, and documents that must be rejected as a whole.
TEST(DealerProfileModelTest, ReadsTextsLenientlyAndFlagsAndPricesStrictly)
{
    // Absent fields are no error. A dealer that says nothing counts as active and accepting
    // orders, with no shortage.
    const DealerProfileModel empty = DealerProfileModel::fromMap(nlohmann::ordered_json::object());
    EXPECT_EQ(empty.displayName, QString());
    EXPECT_TRUE(empty.acceptingOrders);
    EXPECT_EQ(empty.status, u"active");
    EXPECT_EQ(empty.logoUrl, std::nullopt);
    EXPECT_EQ(empty.readiness, std::nullopt);
    EXPECT_FALSE(empty.shortageNotice.on);

    const DealerProfileModel full = DealerProfileModel::fromMap(nlohmann::ordered_json::parse(R"({
        "_id": 42, "displayName": "Himal Gas", "address": {"text": "Baneshwor"},
        "logoUrl": "https://x/l.png",
        "offering": {"sellsFullCylinder": true, "refillPrice": 1450.5, "nocPriceLimit": null},
        "operational": {"acceptingOrders": false,
                        "shortageNotice": {"on": "yes", "reason": "truck", "customText": null}},
        "status": null,
        "readiness": {"ready": true, "steps": [
            {"key": "owner", "by": "merchant", "done": true}, 3, {"key": ""},
            {"key": "prices", "by": "merchant"}, {"key": "brands", "by": "platform"}]}})"));
    // An id sent as the number 42 is read as the text "42".
    EXPECT_EQ(full.id, u"42");
    EXPECT_EQ(full.addressText, u"Baneshwor");
    EXPECT_EQ(full.logoUrl, QStringLiteral("https://x/l.png"));
    EXPECT_TRUE(full.sellsFullCylinder);
    EXPECT_EQ(full.refillPrice, 1450.5);
    // A null price reads as 0 and does not throw, unlike a price sent as text.
    EXPECT_EQ(full.nocPriceLimit, 0);
    EXPECT_FALSE(full.acceptingOrders);
    // The notice's flag is the lenient one: "yes" is not a boolean and simply reads as off, while
    // acceptingOrders sent as "no" makes the parse throw below.
    EXPECT_FALSE(full.shortageNotice.on);
    EXPECT_EQ(full.shortageNotice.reason, QStringLiteral("truck"));
    EXPECT_EQ(full.status, u"active");
    ASSERT_TRUE(full.readiness);
    EXPECT_TRUE(full.readiness->ready);
    // Five entries go in and three come out: the bare 3 and the step with an empty key are
    // skipped, leaving owner, prices and brands.
    ASSERT_EQ(full.readiness->steps.size(), 3u);
    EXPECT_EQ(full.readiness->doneCount(), 1);
    // Of the three steps only owner is done. Prices has no "done", so it counts as open, and it is
    // the merchant's; the open brands step is the platform's and would not count here.
    EXPECT_TRUE(full.readiness->merchantHasWork());

    // One value of the wrong type rejects the whole document: the number 1 for a flag, text for a
    // price or a flag, text where the address object belongs, a list where offering belongs.
    for (const char *bad :
         {R"({"offering": {"sellsHalfCylinder": 1}})", R"({"offering": {"deliveryCharge": "50"}})",
          R"({"operational": {"acceptingOrders": "no"}})", R"({"address": "Baneshwor"})",
          R"({"offering": []})"}) {
        EXPECT_THROW(DealerProfileModel::fromMap(nlohmann::ordered_json::parse(bad)),
                     ModelFormatError)
            << bad;
    }
}

// The card's own token calls: another platform's Apple token links, any failure of a call
// is shown and ends the busy look.
class LinkedAccountsTokenTest : public ProfileTest
{
};

// Stands for a platform's token call that succeeds at once, without suspending.
QCoro::Task<QString> appleToken()
{
    co_return QStringLiteral("apple-id-token");
}

QCoro::Task<QString> brokenToken()
{
    // Thrown inside the coroutine, so the failure reaches the card through the task. The co_return
    // below is never reached, but it is what makes this function a coroutine; without it the
    // exception would leave the call itself, before any task existed.
    throw std::runtime_error("keychainLocked");
    co_return QString();
}

// Uses a card of its own on the root's window because the token calls are passed in through the
// constructor: Apple's succeeds and Google's throws.
TEST_F(LinkedAccountsTokenTest, AnAppleTokenIsSentAndAFailingCallIsShown)
{
    m_server.on("POST", "/v2/me/link/apple", ScriptedResponse::json(200, "{}"));
    ProfileRoot root;
    root.root.window.show();
    const MeResponseModel me = MeResponseModel::fromMap(nlohmann::ordered_json::parse(kRoleMe));
    std::optional<MeResponseModel> updated;
    auto *card = new LinkedAccountsCard(
        me, [&updated](const MeResponseModel &next) { updated = next; },
        {.googleToken = brokenToken, .appleIdentityToken = appleToken}, &root.root.window);
    // No layout places the card, so it gets its size by hand and is raised above its siblings; the
    // mouse clicks below need a visible button with an area.
    card->setGeometry(0, 0, 400, 300);
    card->raise();
    card->show();
    AppRootStandIn::settle();

    QTest::mouseClick(card->button(LinkedAccountsCard::Provider::apple), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&updated] { return updated.has_value(); }));
    EXPECT_TRUE(updated->appleLinked);
    // Reads the newest request, so the link call must be the last thing sent; a request made after
    // it would break this check.
    EXPECT_EQ(nlohmann::ordered_json::parse(
                  m_server.requests().back().body.toStdString())["identityToken"],
              "apple-id-token");

    QTest::mouseClick(card->button(LinkedAccountsCard::Provider::google), Qt::LeftButton);
    // The provider is empty again once the failure is handled, so the card can be used for another
    // try.
    ASSERT_TRUE(waitUntil([card] { return !card->busyProvider(); }));
    // The exception's own text, "keychainLocked", is not shown; the user gets the generic message.
    EXPECT_EQ(snackText(&root.root.window), u"Something went wrong. Please try again.");
    // Deleted by hand because the card's callback refers to the local updated, which is destroyed
    // before root and its window. Left to the window, the card would outlive what its callback
    // writes to.
    delete card;
}

}  // namespace
}  // namespace vorna::test
