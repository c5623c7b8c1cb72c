// The bottom-tab shell: layouts per role, the tab across role changes, jumps and back, and
// the steps of a new shell, on the real identity and address holders.
#include "shell_stand_in.h"

#include "app_fixture.h"
#include "fake_shell_hooks.h"
#include "run_task.h"
#include "scripted_library.h"

#include "core/illustration/igniting_flame.h"
#include "core/navigation/deferred_library.h"
#include "core/navigation/deferred_page.h"
#include "core/navigation/nav_tab.h"
#include "core/navigation/vorna_bottom_nav_bar.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/patch/patch_card.h"
#include "core/widget/patch/patch_update_banner.h"

#include <QTest>

namespace vorna::test {
namespace {

class NavBottomTest : public AppFixture
{
protected:
    // A tab without a bar item is skipped, so a position in this list is not a tab index. With
    // only History and Profile offered the list has two entries, while their tab indices are 1 and
    // 2.
    static QStringList barLabels(const NavBottom &shell)
    {
        QStringList labels;
        for (int index = 0; index < shell.tabCount(); ++index) {
            if (const KitPressable *item = shell.bar()->item(index))
                labels << item->accessibleName();
        }
        return labels;
    }
    // Reads the layout's specs rather than the bar, so the result does not depend on which tabs
    // got a bar item.
    static QStringList keysOf(const NavBottom &shell)
    {
        QStringList keys;
        for (const NavTabSpec &tab : shell.tabs())
            keys << tab.key;
        return keys;
    }
    // The wrapper of that kind between a tab's page stack and the shell; null when none.
    template <typename Wrapper> static Wrapper *wrapperOf(const NavBottom &shell, int index)
    {
        // The walk starts at the navigator itself and stops at the shell, so a wrapper around the
        // whole shell is not counted. A null navigator, as for a deferred tab still waiting for
        // its library, ends the loop at once and gives null.
        for (QWidget *widget = shell.tabNavigator(index); widget && widget != &shell;
             widget = widget->parentWidget()) {
            if (auto *wrapper = qobject_cast<Wrapper *>(widget))
                return wrapper;
        }
        return nullptr;
    }
    static DeferredPage *shownDeferredPage(const NavBottom &shell)
    {
        // A widget under a hidden ancestor is not visible to Qt, so a deferred page in a hidden
        // tab is passed over even though findChildren() returns it.
        for (DeferredPage *page : shell.findChildren<DeferredPage *>()) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }
};

TEST_F(NavBottomTest, EachRoleGetsItsLayout)
{
    struct Case
    {
        const char *name;
        UserType active;
        UserType display;
        bool admin;
        QStringList keys;
        QStringList labels;
    };
    const QStringList admin{"dashboard_tab", "order_tab",   "history_tab",
                            "profile_tab",   "support_tab", "settings_tab"};
    // Dealers and agents share these keys and differ only in their labels, so the cases compare
    // both lists.
    const QStringList fiveTabs{"order_tab", "history_tab", "stock_tab", "profile_tab",
                               "settings_tab"};
    const QStringList fourTabs{"order_tab", "history_tab", "profile_tab", "settings_tab"};
    const QStringList agentLabels{"Home", "Jobs", "Stock", "Profile", "More"};
    // Two rows have an active role that differs from the display role. An administrator displayed
    // as a member gets the agent tabs, and a member displayed as a customer gets the four customer
    // tabs, so there the layout follows the display role.
    const Case cases[] = {
        {"administrator",
         UserType::admin,
         UserType::admin,
         true,
         admin,
         {"Dashboard", "Admin", "History", "Profile", "Support", "More"}},
        {"dealer",
         UserType::business,
         UserType::business,
         false,
         fiveTabs,
         {"Business", "Dispatch", "Stock", "Profile", "More"}},
        {"agent", UserType::member, UserType::member, false, fiveTabs, agentLabels},
        {"administrator in agent mode", UserType::admin, UserType::member, true, fiveTabs,
         agentLabels},
        {"member outside agent mode",
         UserType::member,
         UserType::customer,
         false,
         fourTabs,
         {"Order", "History", "Profile", "More"}},
        {"customer",
         UserType::customer,
         UserType::customer,
         false,
         fourTabs,
         {"Order", "History", "Profile", "More"}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The stand lives for one row only, so each role is tested on a newly mounted shell and
        // not on one that changed roles.
        ShellStandIn stand(&m_connectivity);
        stand.become(testCase.active, testCase.display, testCase.admin);
        NavBottom *shell = stand.open();
        ASSERT_TRUE(shell);
        EXPECT_EQ(keysOf(*shell), testCase.keys);
        EXPECT_EQ(barLabels(*shell), testCase.labels);
        // The location carries no initialTab here, so the shell must start on the first tab of
        // whichever layout it chose.
        EXPECT_EQ(ShellStandIn::shownPage(*shell), shell->tabs().front().route);
        EXPECT_EQ(NavBottom::activeTab().value(), 0);
        for (const NavTabSpec &tab : shell->tabs())
            EXPECT_FALSE(tab.icon.isNull()) << tab.key.toStdString();
        // The first tab's page stands under the patch updater's banner; a role's own first
        // page comes from the shell's library of role pages.
        EXPECT_TRUE(wrapperOf<PatchUpdateBanner>(*shell, 0));
        // A deferred page is expected only when neither role is customer. Admin shown as member
        // expects one; member shown as customer does not, because one of the two comparisons is
        // false.
        EXPECT_EQ(wrapperOf<DeferredPage>(*shell, 0) != nullptr,
                  testCase.active != UserType::customer && testCase.display != UserType::customer);
        EXPECT_EQ(VornaBottomNavBar::navTab1Key(), shell->bar()->item(1))
            << "the coach tours point at tab 1";
    }
    // The last stand went out of scope with the loop. Settling lets pending work finish before the
    // shared active tab is read.
    AppRootStandIn::settle();
    EXPECT_EQ(NavBottom::activeTab().value(), std::nullopt) << "no shell is left";
}

TEST_F(NavBottomTest, ADeferredTabWaitsForTheShellsLibraryAndItsRetryBuildsThePage)
{
    // Declared outside the inner block so that it outlives the stand and the replacement that
    // refer to it.
    ScriptedLibrary scripted;
    {
        ShellStandIn stand(&m_connectivity);
        // The library has to be replaced before open(), because mounting the dealer's first tab
        // already asks for it; that is the one load counted below.
        const LibraryInPlace inPlace(NavBottom::rolePages(), scripted.library);
        stand.become(UserType::business, UserType::business);
        NavBottom *shell = stand.open();
        ASSERT_TRUE(shell);
        EXPECT_EQ(scripted.loads, 1);
        EXPECT_EQ(shell->tabNavigator(0), nullptr) << "no page before the library is there";
        ASSERT_TRUE(shownDeferredPage(*shell));
        EXPECT_TRUE(shownDeferredPage(*shell)->placeholder()->findChild<IgnitingFlame *>());

        // A fatal failure inside a helper only returns from that helper, so this macro is needed
        // to stop the test as well. The failed load was the first and the retry starts the second,
        // hence the count of 2 below.
        ASSERT_NO_FATAL_FAILURE(scripted.failThenRetry(*shownDeferredPage(*shell)));
        EXPECT_EQ(scripted.loads, 2);
        EXPECT_EQ(ShellStandIn::shownPage(*shell), QStringLiteral("/BusinessPage"));
        // The banner must still enclose the first tab once the real page has taken the
        // placeholder's place.
        EXPECT_TRUE(wrapperOf<PatchUpdateBanner>(*shell, 0));

        // The next deferred tab finds the library loaded: its page at once, no new load.
        NavBottom::jumpToTab(1);
        AppRootStandIn::settle();
        EXPECT_EQ(ShellStandIn::shownPage(*shell), QStringLiteral("/BusinessOrdersPage"));
        EXPECT_EQ(scripted.loads, 2);
    }
    // Start-up's preload loads the shell's own library.
    ScriptedLibrary preloaded;
    const LibraryInPlace inPlace(NavBottom::rolePages(), preloaded.library);
    // A QCoro task starts running when it is called, not when it is awaited. The load is therefore
    // already pending when finish(true) answers it, and runTask() sees the task through to its
    // end.
    QCoro::Task<void> preload = preloadNavBottomPages();
    preloaded.finish(true);
    runTask(std::move(preload));
    EXPECT_EQ(preloaded.loads, 1);
    EXPECT_TRUE(NavBottom::rolePages().isLoaded());
}

TEST_F(NavBottomTest, OnlyTabsWhosePagesExistAreOffered)
{
    // Only these two routes exist in this app root. Tab indices still count the whole four-tab
    // layout: 0 Order, 1 History, 2 Profile, 3 More.
    ShellStandIn stand(&m_connectivity,
                       {QStringLiteral("/MyOrdersPage"), QStringLiteral("/ProfilePage")});
    NavBottom *shell = stand.open();
    EXPECT_EQ(barLabels(*shell), (QStringList{"History", "Profile"}));
    EXPECT_EQ(shell->selectedIndex(), 1) << "the order tab has no page: the first offered shows";
    EXPECT_EQ(ShellStandIn::shownPage(*shell), QStringLiteral("/MyOrdersPage"));
    // Index 3 lies inside the layout, so this jump is refused because the page is absent, not
    // because the index is out of range.
    NavBottom::jumpToTab(3);
    AppRootStandIn::settle();
    EXPECT_EQ(shell->selectedIndex(), 1) << "More has no page yet";
    NavBottom::jumpToTab(2);
    AppRootStandIn::settle();
    EXPECT_EQ(ShellStandIn::shownPage(*shell), QStringLiteral("/ProfilePage"));
}

TEST_F(NavBottomTest, RoleChangesReturnToTheFirstTabOrCarryTheLogicalTab)
{
    struct Case
    {
        const char *name;
        UserType fromActive, fromDisplay;
        int fromTab;
        UserType toActive, toDisplay;
        int expectedTab;
    };
    // The tab is carried by its key, not by its index. Profile is 2 of the customer's four tabs
    // and 3 of the agent's five, since Stock comes before it; More goes from 4 to 3 the other way.
    // Stock has no customer counterpart, so that row falls back to 0. The change to dealer goes to
    // 0 even though the dealer layout also has a Profile tab.
    const Case cases[] = {
        {"customer to dealer", UserType::customer, UserType::customer, 2, UserType::business,
         UserType::business, 0},
        {"customer to agent on Profile", UserType::customer, UserType::customer, 2,
         UserType::member, UserType::member, 3},
        {"agent on Stock to customer", UserType::member, UserType::member, 2, UserType::customer,
         UserType::customer, 0},
        {"agent on More to customer", UserType::member, UserType::member, 4, UserType::customer,
         UserType::customer, 3},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ShellStandIn stand(&m_connectivity);
        stand.become(testCase.fromActive, testCase.fromDisplay);
        NavBottom *shell =
            stand.open(QStringLiteral("/NavBottom?initialTab=%1").arg(testCase.fromTab));
        // Confirms the starting point first; otherwise a wrong start could be mistaken for a wrong
        // carry-over.
        ASSERT_EQ(shell->selectedIndex(), testCase.fromTab);
        const QString before = shell->stacksKey();
        stand.become(testCase.toActive, testCase.toDisplay);
        AppRootStandIn::settle();
        // Selection, shared active tab and visible page are checked separately, because each of
        // them has to follow the role change.
        EXPECT_EQ(shell->selectedIndex(), testCase.expectedTab);
        EXPECT_EQ(NavBottom::activeTab().value(), testCase.expectedTab);
        EXPECT_EQ(ShellStandIn::shownPage(*shell),
                  shell->tabs()[std::size_t(testCase.expectedTab)].route);
        // The key must differ in every row, also where the logical tab is carried over: the tab is
        // kept but the pages pushed in it are not.
        EXPECT_NE(shell->stacksKey(), before) << "fresh tab stacks";
    }
}

TEST_F(NavBottomTest, APageInATabSwitchesTheRoleFromItsOwnTap)
{
    ShellStandIn stand(&m_connectivity);
    stand.become(UserType::customer, UserType::customer);
    // The page's own tap handler changes the role, so the shell replaces its tab stacks while the
    // click on one of their pages is still being delivered. The page must survive until its
    // handler has returned.
    stand.root.routes.add(QStringLiteral("/ProfilePage"), [&](const RouteState &, QWidget *parent) {
        auto *page =
            new KitPressable([&] { stand.become(UserType::member, UserType::member); }, parent);
        page->setObjectName(QStringLiteral("/ProfilePage"));
        return page;
    });
    NavBottom *shell = stand.open(QStringLiteral("/NavBottom?initialTab=2"));
    // The cast succeeds only if the page came from the route added above, which makes sure the
    // click reaches the role switch.
    auto *page = qobject_cast<KitPressable *>(shell->tabNavigator(2)->currentPage());
    ASSERT_TRUE(page);
    QTest::mouseClick(page, Qt::LeftButton);
    AppRootStandIn::settle();
    // Qt holds back deferred deletions until control returns to the right event loop level, so
    // they are asked for by type here. The old page is then really gone before the shell is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell->selectedIndex(), 3);
    EXPECT_EQ(ShellStandIn::shownPage(*shell), QStringLiteral("/ProfilePage"));
}

TEST_F(NavBottomTest, TheSameIdentityAgainKeepsTheTab)
{
    ShellStandIn stand(&m_connectivity);
    stand.become(UserType::customer, UserType::customer);
    NavBottom *shell = stand.open(QStringLiteral("/NavBottom?initialTab=1"));
    // Neither the repeated roles nor a profile that is merely loading counts as a role change. If
    // either did, the shell could leave tab 1.
    stand.become(UserType::customer, UserType::customer);
    stand.profile.emit(ProfileState{ProfileLoading{}});
    AppRootStandIn::settle();
    EXPECT_EQ(shell->selectedIndex(), 1);
}

TEST_F(NavBottomTest, JumpsOutsideTheLayoutChangeNothing)
{
    // Called before any stand exists: without a shell the static calls must do nothing and must
    // leave no active tab behind.
    NavBottom::jumpToTab(0);
    NavBottom::showTab(1);
    NavBottom::popToShell();
    EXPECT_EQ(NavBottom::activeTab().value(), std::nullopt) << "no shell is mounted";

    ShellStandIn stand(&m_connectivity);
    stand.become(UserType::customer, UserType::customer);
    NavBottom *shell = stand.open();
    // The customer layout accepts 0 to 3, so 4 is the first index past its end, though it would be
    // valid in the five-tab layouts.
    for (const int index : {5, 4, -1}) {
        NavBottom::jumpToTab(index);
        AppRootStandIn::settle();
        EXPECT_EQ(shell->selectedIndex(), 0) << index;
    }
    NavBottom::jumpToTab(1);
    EXPECT_EQ(shell->selectedIndex(), 0) << "applied after the frame";
    AppRootStandIn::settle();
    EXPECT_EQ(shell->selectedIndex(), 1);
    EXPECT_EQ(NavBottom::activeTab().value(), 1);
}

TEST_F(NavBottomTest, GoingToTheShellAgainKeepsIt)
{
    ShellStandIn stand(&m_connectivity);
    stand.become(UserType::customer, UserType::customer);
    NavBottom *shell = stand.open(QStringLiteral("/NavBottom?initialTab=1"));
    // One page is pushed inside the tab and one on the root above the shell. The go() calls below
    // must remove the second and leave the first alone.
    auto inTab = shell->tabNavigator(1)->push(QStringLiteral("/SavedAddressesPage"));
    auto onTop = stand.root.navigator->push(QStringLiteral("/SavedAddressesPage"));
    AppRootStandIn::settle();

    struct Case
    {
        const char *location;
        int expectedTab;
    };
    // The rows run in order on the same shell, each from the state the previous one left. After
    // the first selects 2, the values 9 and -1 and the missing parameter all leave it at 2, and
    // only the last row moves it to 1. An out-of-range tab is thus ignored by a mounted shell,
    // whereas a new shell takes its last tab.
    for (const Case &testCase :
         {Case{"/NavBottom?initialTab=2", 2}, Case{"/NavBottom?initialTab=9", 2},
          Case{"/NavBottom?initialTab=-1", 2}, Case{"/NavBottom", 2},
          Case{"/NavBottom?initialTab=1", 1}}) {
        SCOPED_TRACE(testCase.location);
        stand.root.navigator->go(QString::fromLatin1(testCase.location));
        AppRootStandIn::settle();
        EXPECT_EQ(stand.root.navigator->currentPage(), shell) << "the same shell";
        // The first go() brings the root from two pages back to one; the later ones must not stack
        // a second shell.
        EXPECT_EQ(stand.root.navigator->depth(), 1);
        EXPECT_EQ(shell->selectedIndex(), testCase.expectedTab);
    }
    // Sent to the tab it was last sent to, after the user left it, the shell shows it again.
    NavBottom::showTab(0);
    AppRootStandIn::settle();
    ASSERT_EQ(shell->selectedIndex(), 0);
    stand.root.navigator->go(QStringLiteral("/NavBottom?initialTab=1"));
    AppRootStandIn::settle();
    EXPECT_EQ(shell->selectedIndex(), 1);
    // The two pages are the tab's own and the one pushed at the start, which has outlived every
    // go() and tab change since.
    EXPECT_EQ(shell->tabNavigator(1)->depth(), 2) << "the tab keeps its stack";

    // Asking for the saved addresses is what sets this location apart from the ones above, which
    // reused the shell. Tab 3 is the last customer tab, the one from which that page opens.
    stand.root.navigator->go(QStringLiteral("/NavBottom?initialTab=3&openSavedAddresses=true"));
    AppRootStandIn::settle();
    EXPECT_NE(stand.root.navigator->locations().front(), QStringLiteral("/NavBottom?initialTab=1"));
    EXPECT_EQ(stand.root.navigator->locations().back(), QStringLiteral("/SavedAddressesPage"))
        << "a new shell, which opens the saved addresses";
}

TEST_F(NavBottomTest, AnInitialTabPastTheLayoutShowsTheLastTab)
{
    ShellStandIn stand(&m_connectivity);
    stand.become(UserType::customer, UserType::customer);
    NavBottom *shell = stand.open(QStringLiteral("/NavBottom?initialTab=7"));
    // The four tabs end at index 3, so 7 is brought down to 3 instead of falling back to the first
    // tab.
    EXPECT_EQ(shell->selectedIndex(), 3);
    EXPECT_EQ(ShellStandIn::shownPage(*shell), QStringLiteral("/SettingPage"));
}

TEST_F(NavBottomTest, ShowTabPopsBackToTheShellFirst)
{
    ShellStandIn stand(&m_connectivity);
    stand.become(UserType::business, UserType::business);
    NavBottom *shell = stand.open();
    auto pushed = stand.root.navigator->push(QStringLiteral("/SavedAddressesPage"));
    AppRootStandIn::settle();
    ASSERT_EQ(stand.root.navigator->depth(), 2);
    // In the dealer layout index 2 is Stock. The pushed page covers the shell, so selecting the
    // tab alone would leave it out of sight.
    NavBottom::showTab(2);
    AppRootStandIn::settle();
    EXPECT_EQ(stand.root.navigator->currentPage(), shell);
    EXPECT_EQ(ShellStandIn::shownPage(*shell), QStringLiteral("/StockLedgerPage"));
}

TEST_F(NavBottomTest, TapsReselectionAndBack)
{
    ShellStandIn stand(&m_connectivity);
    stand.become(UserType::customer, UserType::customer);
    NavBottom *shell = stand.open();
    // A tap selects at once, so no settle() is needed before the checks, unlike with jumpToTab().
    QTest::mouseClick(shell->bar()->item(1), Qt::LeftButton);
    EXPECT_EQ(shell->selectedIndex(), 1);
    EXPECT_EQ(shell->bar()->item(1)->accessibleChecked(), true);
    EXPECT_EQ(shell->bar()->item(0)->accessibleChecked(), false);

    // A page pushed inside the tab stays under the bar; tapping the tab again pops it.
    VornaNavigator *history = shell->tabNavigator(1);
    auto pushed = history->push(QStringLiteral("/SavedAddressesPage"));
    AppRootStandIn::settle();
    ASSERT_EQ(history->depth(), 2);
    QTest::mouseClick(shell->bar()->item(1), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(history->depth(), 1);

    // Back pops the tab's stack, then returns to the tab selected before, then leaves.
    QTest::mouseClick(shell->bar()->item(2), Qt::LeftButton);
    auto again = shell->tabNavigator(2)->push(QStringLiteral("/SavedAddressesPage"));
    AppRootStandIn::settle();
    // Selected tab and current page are looked up on each call, because every back may change them
    // and the key has to go to the page now showing.
    const auto back = [&] {
        QTest::keyClick(shell->tabNavigator(shell->selectedIndex())->currentPage(), Qt::Key_Left,
                        Qt::AltModifier);
        AppRootStandIn::settle();
    };
    // The first back only removes the page pushed in tab 2. The next two walk the tab history to 1
    // and then 0, and the fourth finds nothing left to undo.
    back();
    EXPECT_EQ(shell->selectedIndex(), 2);
    EXPECT_EQ(shell->tabNavigator(2)->depth(), 1);
    back();
    EXPECT_EQ(shell->selectedIndex(), 1);
    back();
    EXPECT_EQ(shell->selectedIndex(), 0);
    back();
    EXPECT_EQ(shell->selectedIndex(), 0) << "no history left: the root below has one page";
}

TEST_F(NavBottomTest, TheSavedAddressesOpenOnlyFromTheLastTab)
{
    // Index 3 is the last customer tab, so the root holds the shell and the saved addresses. From
    // tab 1 the same flag is ignored and the shell stays alone.
    for (const int tab : {3, 1}) {
        SCOPED_TRACE(tab);
        ShellStandIn stand(&m_connectivity);
        stand.become(UserType::customer, UserType::customer);
        stand.open(QStringLiteral("/NavBottom?initialTab=%1&openSavedAddresses=true").arg(tab));
        AppRootStandIn::settle();
        EXPECT_EQ(stand.root.navigator->locations().size(), tab == 3 ? 2 : 1);
        if (tab == 3) {
            EXPECT_EQ(stand.root.navigator->locations().back(), "/SavedAddressesPage");
        }
    }
}

TEST_F(NavBottomTest, ANewShellAnnouncesThePushSoundAndCopiesTheDefaultAddress)
{
    signIn(QStringLiteral("access"), QStringLiteral("refresh"));
    // The first announcement fails and the second succeeds. Over three shells the request count
    // therefore goes 1, 2, 2, which is qMin(start, 2) below.
    m_server.onSequence("POST", "/v2/me/push-token",
                        {ScriptedResponse::json(500, R"({"error": {"code": "boom"}})"),
                         ScriptedResponse::json(200, "{}")});
    // The default address is deliberately second in the list, so taking the first entry would not
    // pass.
    m_server.on("GET", "/v2/addresses", ScriptedResponse::json(200, R"([{"_id": "a0"},
                    {"_id": "a1", "label": "home", "text": "Baneshwor",
                     "point": {"type": "Point", "coordinates": [85.34, 27.69]},
                     "isDefault": true}])"));
    for (const int start : {1, 2, 3}) {
        SCOPED_TRACE(start);
        ShellStandIn stand(&m_connectivity);
        stand.become(UserType::customer, UserType::customer);
        stand.open();
        // The reply arrives through the event loop, so the test has to keep it running until the
        // address appears or the wait times out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stand.address.state().locationRaw.isEmpty(); }));
        // A GeoJSON point lists longitude before latitude, while locationRaw holds latitude first,
        // so the two numbers change places.
        EXPECT_EQ(stand.address.state().locationRaw, QStringLiteral("27.69,85.34"));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // Storage belongs to the fixture and outlasts each stand, which is how the third shell
            // knows of the second one's success. The marker is not required after the first shell,
            // whose request failed.
            return m_server.requestCount("POST", "/v2/me/push-token") == qMin(start, 2) &&
                   (start == 1 || m_storage.getItem<QString>(QStringLiteral("pushSoundAnnounced"),
                                                             {}) == QStringLiteral("vorna_alert"));
        }));
    }
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/push-token"), 2)
        << "a failure is retried at the next shell, a success is not repeated";
    EXPECT_EQ(m_storage.getItem<QString>(QStringLiteral("pushSoundAnnounced"), {}),
              QStringLiteral("vorna_alert"));
}

TEST_F(NavBottomTest, ADeactivatedBusinessIsToldAndSignedOut)
{
    signIn(QStringLiteral("access"), QStringLiteral("refresh"));
    ShellStandIn stand(&m_connectivity);
    stand.become(UserType::business, UserType::business);
    NavBottom *shell = stand.open();
    stand.profile.emit(
        ProfileState{ProfileBusinessDeleted{ProfileCubit::businessDeletedMessage()}});
    // Signing out finishes later than the emit, so the test waits for it before looking for the
    // message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return signedOut(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const SnackPanel *snack = currentSnackBar(shell);
    ASSERT_TRUE(snack);
    // The wording is spelled out rather than taken from businessDeletedMessage(), so a change to
    // that text shows up here.
    EXPECT_EQ(snack->message(),
              QStringLiteral("Your business account has been deactivated by admin."));
}

TEST_F(NavBottomTest, TheSupportBadgeRefreshesEvery45SecondsForAnAdministrator)
{
    // The active role is admin in both rows; only the display role differs. An administrator
    // working as an agent must cause no refresh at all.
    for (const auto &[display, expected] :
         {std::pair{UserType::admin, 3}, std::pair{UserType::member, 0}}) {
        SCOPED_TRACE(userTypeName(display).toStdString());
        ShellStandIn stand(&m_connectivity);
        test::FakeShellHooks services({.role = UserType::admin, .display = display});
        // Replaces the hooks the stand put on the window, and has to come before open() because
        // the first refresh happens as the shell mounts.
        services.provideTo(&stand.root.window);
        stand.open();
        // The test clock is moved by hand. At 44 seconds only the immediate refresh has run; 46
        // more make 90, which adds those at 45 and 90 and gives 3.
        m_clock.advance(std::chrono::seconds(44));
        EXPECT_EQ(services.supportBadgeRefreshes, qMin(expected, 1)) << "at once";
        m_clock.advance(std::chrono::seconds(46));
        EXPECT_EQ(services.supportBadgeRefreshes, expected);
        // Going elsewhere removes the shell from the root. Its deferred deletion is run before the
        // clock moves on, since a live timer would add two more refreshes in the next 90 seconds.
        stand.root.navigator->go(QStringLiteral("/SavedAddressesPage"));
        AppRootStandIn::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_clock.advance(std::chrono::seconds(90));
        EXPECT_EQ(services.supportBadgeRefreshes, expected) << "the timer ends with the shell";
        // The fake hooks are declared after the stand and so are destroyed before it. Providing
        // the stand's own hooks again keeps the window from referring to the destroyed ones.
        stand.provideHooks();
    }
}

TEST_F(NavBottomTest, TheSupportTabShowsTheUnreadBadgeAsItChanges)
{
    ShellStandIn stand(&m_connectivity);
    test::FakeShellHooks services({.role = UserType::admin});
    // Set before the shell exists, so the bar must read the current badge when it is built and not
    // only follow later changes.
    services.setSupportBadge(QStringLiteral("7"));
    services.provideTo(&stand.root.window);
    NavBottom *shell = stand.open();
    ASSERT_TRUE(shell);
    // The index is looked up by key so the test does not depend on the tab order. In the
    // administrator layout it comes out as 4.
    const int support = int(std::distance(
        shell->tabs().begin(),
        std::find_if(shell->tabs().begin(), shell->tabs().end(),
                     [](const NavTabSpec &tab) { return tab.key == u"support_tab"; })));
    ASSERT_TRUE(shell->bar()->item(support));
    EXPECT_EQ(shell->bar()->badge(support), u"7");
    // The badge is repeated as the item's accessible description, so a screen reader can announce
    // it too.
    EXPECT_EQ(shell->bar()->item(support)->accessibleDescription(), u"7");
    // Nothing is settled between a change and its check: the bar has to follow at once. The badge
    // is text, so a value such as 99+ passes through unchanged.
    services.setSupportBadge(QStringLiteral("99+"));
    EXPECT_EQ(shell->bar()->badge(support), u"99+");
    services.setSupportBadge(QString());
    EXPECT_EQ(shell->bar()->badge(support), QString());
    EXPECT_EQ(shell->bar()->badge(0), QString()) << "only the support tab";
    stand.provideHooks();
}

TEST_F(NavBottomTest, TheBarIsReachedWithTabAndShowsItsFocus)
{
    ShellStandIn stand(&m_connectivity);
    NavBottom *shell = stand.open();
    KitPressable *first = shell->bar()->item(0);
    // The reason given matters: it marks the focus as coming from the keyboard, the case in which
    // the ring has to show.
    first->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(first->showsFocusRing());
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(shell->bar()->item(1)->hasFocus());
    // Space on the focused item must select its tab just as a click does, and equally at once.
    QTest::keyClick(shell->bar()->item(1), Qt::Key_Space);
    EXPECT_EQ(shell->selectedIndex(), 1);
}

}  // namespace
}  // namespace vorna::test
