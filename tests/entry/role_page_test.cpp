// The role page in pick and switch mode, and the switch action that opens it, over the
// identity holder and the fake server.
#include "features/onboard/presentation/onboarding_page.h"
#include "features/role/presentation/open_switch_role.h"
#include "features/role/presentation/role_page.h"
#include "features/role/presentation/widgets/role_locked_sheet.h"
#include "features/role/presentation/widgets/role_option.h"
#include "features/role/presentation/widgets/role_partner_pill.h"
#include "features/role/presentation/widgets/role_switch_loader.h"

#include "features/language/presentation/language_page.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/icon_label_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "entry_test_root.h"
#include "l10n_test_support.h"
#include "open_sheet.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// No memberships, so in switch mode only the customer role is unlocked. The phone number reappears
// in the merchant sheet's note.
constexpr const char *kCustomerOnly = R"({"user": {"id": "u1", "phone": "9800000001"}})";
// The owner membership makes merchant the current role, and its dealer d1 is later expected in the
// onboarding arguments.
constexpr const char *kOwner =
    R"({"user": {"id": "u2"}, "memberships": [{"membershipId": "m1", "dealerId": "d1", "role": "owner"}]})";
// Combines a platform role with a delivery membership, which unlocks both admin and agent but
// leaves merchant locked.
constexpr const char *kAdminAgent = R"({"user": {"id": "u3", "platformRoles": ["platform_admin"]},
    "memberships": [{"membershipId": "m2", "dealerId": "d2", "role": "delivery"}]})";

// Builds the page arguments from the same JSON that the tests sign in with, so the locks on the
// page and the signed-in identity agree unless a test sets them apart on purpose.
RoleSwitchArgs switchArgs(VornaRole current, const char *me)
{
    return RoleSwitchArgs::from(current,
                                MeResponseModel::fromMap(nlohmann::ordered_json::parse(me)));
}

// Checks the mapping in both directions for each role. Two pairs differ in name: agent is
// UserType::member and merchant is UserType::business, so a cast or a match by name would not do.
TEST(VornaRoleTest, NamesAndUserTypesGoBothWays)
{
    const struct
    {
        VornaRole role;
        const char *name;
        UserType type;
    } cases[] = {
        {VornaRole::customer, "customer", UserType::customer},
        {VornaRole::agent, "agent", UserType::member},
        {VornaRole::merchant, "merchant", UserType::business},
        {VornaRole::admin, "admin", UserType::admin},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(vornaRoleName(row.role), QString::fromLatin1(row.name));
        EXPECT_EQ(vornaRoleDebugName(row.role), u"VornaRole." + QString::fromLatin1(row.name));
        EXPECT_EQ(userTypeOf(row.role), row.type);
        EXPECT_EQ(vornaRoleOf(row.type), row.role);
    }
}

class RolePageTest : public EntryPageTest
{
protected:
    // Gives null while no role page is open, which the tests of the switch action use as their
    // waiting condition.
    RolePage *rolePage() const { return page<RolePage>(); }
    static RoleLockedSheet *sheet() { return openSheet<RoleLockedSheet>(); }
    // Works only for a role the page offers: option() gives null for admin in pick mode.
    void tap(VornaRole role) { QTest::mouseClick(rolePage()->option(role), Qt::LeftButton); }
    // Needs an open sheet. A closed widget is deleted through a posted DeferredDelete event, so
    // that event is sent here explicitly; otherwise the old sheet could still be found by the next
    // check.
    void closeSheet()
    {
        VornaSheet::enclosing(sheet())->closeSheet();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Opening the page without arguments selects pick mode. Each row opens it anew, and customer is
// preselected each time, even after the merchant row has stored its own choice.
TEST_F(RolePageTest, PickModeOffersThreeRolesAndStartsThePickedOnboarding)
{
    const struct
    {
        const char *name;
        // With nullopt nothing is tapped, which shows that Continue works on the preselected
        // customer.
        std::optional<VornaRole> tapped;
        const char *stored;
        UserType onboarding;
    } cases[] = {
        {"nothing touched", std::nullopt, "customer", UserType::customer},
        {"delivery agent", VornaRole::agent, "agent", UserType::member},
        {"merchant", VornaRole::merchant, "merchant", UserType::business},
        {"customer again", VornaRole::customer, "customer", UserType::customer},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        m_root->open(QStringLiteral("/RolePage"));
        ASSERT_NE(rolePage(), nullptr);
        EXPECT_FALSE(rolePage()->switchMode());
        // The admin option is absent in pick mode, not merely locked.
        EXPECT_EQ(rolePage()->option(VornaRole::admin), nullptr);
        EXPECT_EQ(rolePage()->partnerPill(), nullptr);
        EXPECT_EQ(rolePage()->title()->text(), catalogueText("en", "roleScreenTitle"));
        EXPECT_EQ(rolePage()->option(VornaRole::agent)->titleText()->text(),
                  catalogueText("en", "roleDelivery"));
        EXPECT_TRUE(rolePage()->option(VornaRole::customer)->isSelected());
        if (row.tapped)
            tap(*row.tapped);
        // Comparing each option with picked() proves that exactly one is selected and that a tap
        // clears the former choice.
        for (VornaRole role : {VornaRole::customer, VornaRole::agent, VornaRole::merchant}) {
            EXPECT_FALSE(rolePage()->option(role)->isLocked());
            EXPECT_EQ(rolePage()->option(role)->isSelected(), role == rolePage()->picked());
        }
        EXPECT_EQ(sheet(), nullptr);
        QTest::mouseClick(rolePage()->continueButton(), Qt::LeftButton);
        // Storage gets the role's name, not the user type: the delivery row stores "agent" while
        // its onboarding receives UserType::member.
        EXPECT_EQ(*m_storage.rawItem(QStringLiteral("pickedRole")), row.stored);
        // Onboarding is the only page left, so going back from it cannot return to the role page.
        EXPECT_EQ(locations(), QStringList{QStringLiteral("/OnboardingPage")});
        const auto *onboarding = page<OnboardingPage>();
        ASSERT_NE(onboarding, nullptr);
        EXPECT_EQ(onboarding->args(), (OnboardingArgs{.role = row.onboarding, .switching = false}));
    }
}

// In pick mode Back does not pop to the page below: the language page replaces the whole stack.
// Switch mode pops instead, as a later test shows.
TEST_F(RolePageTest, BackInPickModeGoesToTheFirstRunLanguagePage)
{
    m_root->open(QStringLiteral("/RolePage"));
    // The probe page and the role page. Without this check, the single location after Back would
    // not prove that both were replaced.
    ASSERT_EQ(locations().size(), 2);
    QTest::mouseClick(rolePage()->backButton(), Qt::LeftButton);
    EXPECT_EQ(locations(), QStringList{QStringLiteral("/LanguagePage")});
    ASSERT_NE(page<LanguagePage>(), nullptr);
    EXPECT_FALSE(page<LanguagePage>()->fromSettings());
}

// Walks through each way out of the locked roles: the agent sheet's one button, the merchant
// sheet's two, and the partner pill. Each trip ends with a pop where another step follows, because
// the next tap needs the role page on top again.
TEST_F(RolePageTest, ACustomerSeesLockedRolesThatExplainThemselves)
{
    signInAs(kCustomerOnly);
    m_root->open(QStringLiteral("/RolePage"), switchArgs(VornaRole::customer, kCustomerOnly));
    ASSERT_TRUE(rolePage()->switchMode());
    EXPECT_EQ(rolePage()->option(VornaRole::admin), nullptr);
    EXPECT_TRUE(rolePage()->option(VornaRole::agent)->isLocked());
    EXPECT_TRUE(rolePage()->option(VornaRole::merchant)->isLocked());
    EXPECT_FALSE(rolePage()->option(VornaRole::customer)->isLocked());
    ASSERT_NE(rolePage()->partnerPill(), nullptr);
    EXPECT_EQ(rolePage()->partnerPill()->label(), catalogueText("en", "rolePartnerCta"));

    // A tap on a locked role opens its sheet instead of selecting it, so picked() must still be
    // customer.
    tap(VornaRole::agent);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(rolePage()->picked(), VornaRole::customer) << "the selection stays";
    EXPECT_EQ(sheet()->title()->text(), catalogueText("en", "roleLockedAgentTitle"));
    EXPECT_EQ(sheet()->body()->text(), catalogueText("en", "roleLockedAgentBody"));
    ASSERT_EQ(sheet()->buttons().size(), 1u);
    EXPECT_EQ(sheet()->buttons()[0]->args().label, catalogueText("en", "contactSupport"));
    // Only the merchant sheet has a note; the agent sheet goes without one and note() gives null.
    EXPECT_EQ(sheet()->note(), nullptr);
    QTest::mouseClick(sheet()->buttons()[0], Qt::LeftButton);
    // The sheet has to be gone right after the click, before settle(), while the new page is
    // checked after it.
    EXPECT_EQ(sheet(), nullptr);
    AppRootStandIn::settle();
    EXPECT_EQ(locations().back(), QStringLiteral("/SupportPage"));
    m_root->navigator->pop();

    tap(VornaRole::merchant);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(rolePage()->picked(), VornaRole::customer);
    EXPECT_EQ(sheet()->title()->text(), catalogueText("en", "roleLockedMerchantTitle"));
    EXPECT_EQ(sheet()->body()->text(), catalogueText("en", "roleLockedMerchantPartnerBody"));
    ASSERT_EQ(sheet()->buttons().size(), 2u);
    EXPECT_EQ(sheet()->buttons()[0]->args().label, catalogueText("en", "partnerWithVorna"));
    EXPECT_EQ(sheet()->buttons()[1]->args().label, catalogueText("en", "chatWithSupportBtn"));
    // The note is two catalogue texts joined by a space, with {1} in the first replaced by the
    // user's number. The expected text is put together the same way, so a change of wording in the
    // catalogue does not break the test.
    EXPECT_EQ(sheet()->note()->text(),
              catalogueText("en", "partnerCallNote")
                      .replace(QStringLiteral("{1}"), QStringLiteral("9800000001")) +
                  u' ' + catalogueText("en", "partnerSupportNote"));
    QTest::mouseClick(sheet()->buttons()[0], Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(locations().back(), QStringLiteral("/PartnerWithVornaPage"));
    m_root->navigator->pop();

    // The earlier choice closed the sheet, so it has to be opened again to try the second button.
    tap(VornaRole::merchant);
    QTest::mouseClick(sheet()->buttons()[1], Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(locations().back(), QStringLiteral("/SupportPage"));
    m_root->navigator->pop();

    // The pill leads to the same page as the sheet's first button, without a sheet in between.
    QTest::mouseClick(rolePage()->partnerPill(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(locations().back(), QStringLiteral("/PartnerWithVornaPage"));
}

// The note must follow the signed-in identity, not the page's arguments: kCustomerOnly holds
// 9800000001, yet the text without a number is expected.
TEST_F(RolePageTest, WithoutAPhoneNumberTheMerchantSheetNamesTheAccountsNumber)
{
    signInAs(R"({"user": {"id": "u1"}})");
    // Two spaces instead of an empty string check that a blank value counts as no number.
    m_profile.emitFromLogin(QStringLiteral("Sita"), QStringLiteral("  "),
                            MeResponseModel::fromMap(nlohmann::ordered_json::parse(kCustomerOnly)));
    m_root->open(QStringLiteral("/RolePage"), switchArgs(VornaRole::customer, kCustomerOnly));
    tap(VornaRole::merchant);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->note()->text(), catalogueText("en", "partnerCallNoteNoPhone") + u' ' +
                                           catalogueText("en", "partnerSupportNote"));
    closeSheet();
    // Back in switch mode returns to the page below.
    QTest::mouseClick(rolePage()->backButton(), Qt::LeftButton);
    // Back pops just the role page, and the active user type stays as it was.
    EXPECT_EQ(locations(), QStringList{QStringLiteral("/ProbePage")});
    EXPECT_EQ(m_profile.userType(), UserType::customer);
}

// Switching to admin skips onboarding: the type changes during the click and the main page
// replaces the stack.
TEST_F(RolePageTest, AnAdministratorSwitchesAtOnceWithoutOnboarding)
{
    signInAs(kAdminAgent);
    // Links the user to dealer d2 before the switch, so that the check of isLinkedTo() can show
    // that becoming admin keeps the link.
    m_profile.setActiveUserType(UserType::member, QStringLiteral("d2"));
    m_root->open(QStringLiteral("/RolePage"), switchArgs(VornaRole::agent, kAdminAgent));
    ASSERT_NE(rolePage()->option(VornaRole::admin), nullptr);
    EXPECT_FALSE(rolePage()->option(VornaRole::admin)->isLocked());
    EXPECT_FALSE(rolePage()->option(VornaRole::agent)->isLocked());
    // A delivery membership does not unlock the merchant role; kAdminAgent has no owner
    // membership.
    EXPECT_TRUE(rolePage()->option(VornaRole::merchant)->isLocked());
    EXPECT_TRUE(rolePage()->option(VornaRole::agent)->isSelected());
    tap(VornaRole::admin);
    QTest::mouseClick(rolePage()->continueButton(), Qt::LeftButton);
    EXPECT_EQ(m_profile.userType(), UserType::admin);
    EXPECT_EQ(m_profile.isLinkedTo(), u"d2");
    EXPECT_EQ(locations(), QStringList{QStringLiteral("/NavBottom")});
}

// In switch mode Continue only opens the onboarding of the chosen role. The identity must stay
// unchanged at this point, so leaving the onboarding early does not leave the user in a half-made
// switch.
TEST_F(RolePageTest, AnotherRoleIsActivatedByItsOnboarding)
{
    signInAs(kOwner);
    m_root->open(QStringLiteral("/RolePage"), switchArgs(VornaRole::merchant, kOwner));
    tap(VornaRole::customer);
    QTest::mouseClick(rolePage()->continueButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    // Unlike in pick mode, the onboarding goes on top of the role page, which stays below it.
    EXPECT_EQ(locations(), (QStringList{QStringLiteral("/ProbePage"), QStringLiteral("/RolePage"),
                                        QStringLiteral("/OnboardingPage")}));
    ASSERT_NE(page<OnboardingPage>(), nullptr);
    // The dealer d1 comes from the owner's membership and is passed along even though the target
    // role is customer.
    EXPECT_EQ(page<OnboardingPage>()->args(),
              (OnboardingArgs{.role = UserType::customer, .switching = true, .dealerId = "d1"}));
    EXPECT_EQ(m_profile.userType(), UserType::business) << "not yet switched";
    // pickedRole belongs to pick mode; a switch must not write it.
    EXPECT_FALSE(m_storage.rawItem(QStringLiteral("pickedRole")));
}

// Checks keyboard order first and then the accessibility tree, in switch mode, where locked
// options and the partner pill are present and must be reachable as well.
TEST_F(RolePageTest, EveryControlIsReachedByTabAndStandsOnTheAccessibilityTree)
{
    signInAs(kCustomerOnly);
    m_root->open(QStringLiteral("/RolePage"), switchArgs(VornaRole::customer, kCustomerOnly));
    // QApplication::focusWidget() gives null unless a window of the application is active, so the
    // Tab checks below depend on this.
    m_root->window.activateWindow();
    // Starts one step before the first option, so that the first Tab has to land on it.
    rolePage()->backButton()->setFocus(Qt::TabFocusReason);
    // The pill comes directly after the merchant option because it sits inside it; Continue is
    // last.
    const std::vector<QWidget *> order = {rolePage()->option(VornaRole::customer),
                                          rolePage()->option(VornaRole::agent),
                                          rolePage()->option(VornaRole::merchant),
                                          rolePage()->partnerPill(), rolePage()->continueButton()};
    for (QWidget *next : order) {
        // The key goes to whichever widget holds the focus, so the walk follows the real focus
        // chain, not the expected list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
        // The cast gives null for a widget that is not a KitWidget, and the check below then fails
        // instead of crashing.
        const auto *control = qobject_cast<const KitWidget *>(next);
        EXPECT_TRUE(control && control->showsFocusRing()) << "the focus shows";
    }
    QAccessibleInterface *customer =
        QAccessible::queryAccessibleInterface(rolePage()->option(VornaRole::customer));
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->role(), QAccessible::Button);
    EXPECT_EQ(customer->text(QAccessible::Name), catalogueText("en", "newConversationCustomer"));
    EXPECT_TRUE(customer->state().checked);
    // Each option is one node: its texts are its name and description, not nodes beside it;
    // the merchant's partner pill stays a button of its own inside it.
    for (const auto &[role, description, children] :
         {std::tuple{VornaRole::customer, "roleCustomerDesc", 0},
          std::tuple{VornaRole::agent, "roleAgentDesc", 0},
          std::tuple{VornaRole::merchant, "roleMerchantDesc", 1}}) {
        SCOPED_TRACE(description);
        QAccessibleInterface *option =
            QAccessible::queryAccessibleInterface(rolePage()->option(role));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->text(QAccessible::Description), catalogueText("en", description));
        EXPECT_EQ(option->childCount(), children);
        QAccessibleInterface *parent = option->parent();
        ASSERT_NE(parent, nullptr);
        // Looks at the nodes beside the option under the same parent. The option is recognised by
        // its object and skipped, since its own name would otherwise count as a repeat.
        for (int i = 0; i < parent->childCount(); ++i) {
            const QAccessibleInterface *sibling = parent->child(i);
            ASSERT_NE(sibling, nullptr);
            if (sibling->object() == option->object())
                continue;
            EXPECT_NE(sibling->text(QAccessible::Name), option->text(QAccessible::Name))
                << "no text node repeats the option beside it";
        }
    }
    QAccessibleInterface *merchant =
        QAccessible::queryAccessibleInterface(rolePage()->option(VornaRole::merchant));
    ASSERT_EQ(merchant->childCount(), 1);
    EXPECT_EQ(merchant->child(0)->object(), rolePage()->partnerPill());
    EXPECT_EQ(merchant->child(0)->role(), QAccessible::Button);
    // child() and indexOfChild() have to agree, because assistive tools walk the tree both ways.
    EXPECT_EQ(merchant->indexOfChild(merchant->child(0)), 0);
    // Space on a locked role opens its sheet.
    rolePage()->option(VornaRole::agent)->setFocus(Qt::TabFocusReason);
    // For this user agent is locked, so the key must do what a click does: open the sheet.
    QTest::keyClick(rolePage()->option(VornaRole::agent), Qt::Key_Space);
    EXPECT_NE(sheet(), nullptr);
    closeSheet();
}

// The administrator sees four options, the fullest row. The test checks the wide layout first and
// then narrows the same open page, so the change back to a column is covered too.
TEST_F(RolePageTest, WideWindowsSetTheOptionsSideBySide)
{
    signInAs(kAdminAgent);
    // Resized before the page opens, so the first layout is already the wide one.
    m_root->window.resize(1200, 800);
    m_root->open(QStringLiteral("/RolePage"), switchArgs(VornaRole::admin, kAdminAgent));
    ASSERT_TRUE(rolePage()->wideLayout());
    EXPECT_DOUBLE_EQ(rolePage()->pageScale(), 1.2);
    const QRect first = rolePage()->option(VornaRole::customer)->geometry();
    for (VornaRole role : {VornaRole::agent, VornaRole::merchant, VornaRole::admin}) {
        const QRect other = rolePage()->option(role)->geometry();
        EXPECT_EQ(other.top(), first.top());
        EXPECT_EQ(other.height(), first.height());
        // Allows one pixel because a row's width need not divide evenly by four: 905 would give
        // 226, 226, 226 and 227.
        EXPECT_NEAR(other.width(), first.width(), 1);
    }
    // The window is 1200 wide, so this shows that the options stop growing with it.
    EXPECT_LE(rolePage()->optionsBox()->width(), 920);
    m_root->window.resize(420, 860);
    AppRootStandIn::settle();
    EXPECT_FALSE(rolePage()->wideLayout());
    // Stacked again: agent now starts lower than customer, where both had the same top before.
    EXPECT_GT(rolePage()->option(VornaRole::agent)->geometry().top(),
              rolePage()->option(VornaRole::customer)->geometry().top());
}

// The switch action, opened from a page of the signed-in user.
class OpenSwitchRoleTest : public RolePageTest
{
protected:
    // Goes to the probe page first, which resets the stack, so each table row begins from one
    // page. The action is launched without waiting for its end, which lets a test look at the
    // screen while the fetch is still running.
    void start()
    {
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        launch(openSwitchRole(m_root->navigator->currentPage()));
    }
    // Gives null when no loader lies over the window.
    RoleSwitchLoader *loader() const { return RoleSwitchLoader::openOver(&m_root->window); }
};

// The server holds the answer and the test moves the clock, so the loader's delay is checked
// without real waiting. The role page must then open with arguments made from the fetched answer.
TEST_F(OpenSwitchRoleTest, TheLoaderShowsOnlyForASlowFetch)
{
    const struct
    {
        const char *name;
        std::chrono::milliseconds fetch;
        bool loader;
    } cases[] = {
        {"100 ms", 100ms, false},
        {"2 s", 2000ms, true},
    };
    signInAs(kOwner);
    m_server.on("GET", "/v2/me", ScriptedResponse::json(200, kOwner));
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // If the second row were answered from the cache, no request would reach the server and
        // the wait for heldCount() would fail.
        m_clock.advance(301s);  // past the answer cache
        m_server.hold("GET", "/v2/me");
        start();
        // The request must have arrived before the clock moves, or the time would pass before the
        // fetch began.
        ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
        // No loader may show yet at 249 ms. A later test finds it at 300 ms, so the delay ends
        // between the two.
        m_clock.advance(249ms);
        EXPECT_EQ(loader(), nullptr);
        m_clock.advance(row.fetch - 249ms);
        EXPECT_EQ(loader() != nullptr, row.loader);
        EXPECT_EQ(locations(), QStringList{QStringLiteral("/ProbePage")});
        m_server.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return rolePage() != nullptr; }));
        // A closed loader may still wait for its deferred deletion; sending the event makes the
        // check below see the final state.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(loader(), nullptr);
        EXPECT_EQ(rolePage()->switchArgs(), switchArgs(VornaRole::merchant, kOwner));
    }
}

// The last two rows share one JSON and differ only in the active type: without a choice the
// administrator's current role is admin, and with member active it is agent. The current role
// therefore cannot be read from the fetched answer alone.
TEST_F(OpenSwitchRoleTest, TheCurrentRoleFollowsTheActiveAndTheShownRole)
{
    const struct
    {
        const char *name;
        const char *me;
        // nullopt leaves the type as signInAs() set it.
        std::optional<UserType> active;
        VornaRole current;
    } cases[] = {
        {"customer", kCustomerOnly, std::nullopt, VornaRole::customer},
        {"a dealer's owner", kOwner, std::nullopt, VornaRole::merchant},
        {"administrator shown as member", kAdminAgent, std::nullopt, VornaRole::admin},
        {"administrator working as member", kAdminAgent, UserType::member, VornaRole::agent},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        signInAs(row.me);
        if (row.active)
            m_profile.setActiveUserType(*row.active);
        m_server.on("GET", "/v2/me", ScriptedResponse::json(200, row.me));
        start();
        ASSERT_TRUE(waitUntil([&] { return rolePage() != nullptr; }));
        EXPECT_EQ(rolePage()->switchArgs()->currentRole, row.current);
        // The current role is also the option selected when the page opens.
        EXPECT_EQ(rolePage()->picked(), row.current);
    }
}

// A failed status, a body of the wrong shape under status 200 and a dropped connection all end in
// the same message. The user stays on the calling page with no loader left.
TEST_F(OpenSwitchRoleTest, AFailedFetchShowsTheErrorSnackAndStays)
{
    signInAs(kCustomerOnly);
    const struct
    {
        const char *name;
        ScriptedResponse answer;
    } cases[] = {
        {"server error", ScriptedResponse::json(500, "{}")},
        {"not an object", ScriptedResponse::json(200, "[]")},
        {"offline", ScriptedResponse::dropped()},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        m_server.on("GET", "/v2/me", row.answer);
        start();
        // Taken after start(), which navigates to the probe page again; an earlier pointer could
        // belong to a page already gone.
        QWidget *probe = m_root->navigator->currentPage();
        ASSERT_TRUE(waitUntil([&] { return currentSnackBar(probe) != nullptr; }));
        EXPECT_EQ(currentSnackBar(probe)->message(), catalogueText("en", "somethingWentWrong"));
        EXPECT_EQ(locations(), QStringList{QStringLiteral("/ProbePage")});
        EXPECT_EQ(loader(), nullptr);
    }
}

// The action outlives the page that launched it, so its end must not open the role page or show a
// snack on whatever page is there by then.
TEST_F(OpenSwitchRoleTest, WhenTheCallingPageIsGoneNothingMoreHappens)
{
    signInAs(kCustomerOnly);
    m_server.on("GET", "/v2/me", ScriptedResponse::json(200, kCustomerOnly));
    m_server.hold("GET", "/v2/me");
    start();
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    // Long enough for the loader to appear, so its later absence proves that it was removed.
    m_clock.advance(300ms);
    ASSERT_NE(loader(), nullptr);
    m_root->navigator->go(QStringLiteral("/LanguagePage"));
    // Destroys the left page before the answer is released; with the page still alive the test
    // would not cover the case it is named for.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_server.releaseHeld();
    // No loader is left over the window.
    ASSERT_TRUE(waitUntil([&] { return loader() == nullptr; }));
    AppRootStandIn::settle();
    EXPECT_EQ(locations(), QStringList{QStringLiteral("/LanguagePage")});
    // The snack would be wrong here even for a failure, as the language page did not start the
    // switch.
    EXPECT_EQ(currentSnackBar(page<LanguagePage>()), nullptr);
}

}  // namespace
}  // namespace vorna::test
