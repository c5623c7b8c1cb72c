// The counter shell around the root navigator: chrome by width, sidebar modes and their
// store, the drag's snapping, the keyboard toggle, the entries and the top bar's search.
#include "shell_stand_in.h"

#include "app_fixture.h"

#include "core/navigation/counter_nav_entries.h"
#include "core/navigation/counter_search_results.h"
#include "core/navigation/counter_shell.h"
#include "core/navigation/counter_sidebar.h"
#include "core/navigation/counter_sidebar_mode_menu.h"
#include "core/navigation/counter_sidebar_row.h"
#include "core/navigation/counter_sidebar_section.h"
#include "core/navigation/counter_sidebar_toggle.h"
#include "core/navigation/counter_top_bar.h"
#include "core/navigation/vorna_bottom_nav_bar.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_pressable.h"
#include "l10n/l10n.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

namespace vorna::test {
namespace {

class CounterShellTest : public AppFixture
{
protected:
    // The stand-in's navigator inside a counter shell, the window width wide, a tab shell
    // of role open.
    struct Frame
    {
        // The member order matters: stand is built first because the shell needs its navigator and
        // window. Adding the shell to the window's layout makes it follow the window's size.
        explicit Frame(ConnectivityCheck *connectivity)
            : stand(connectivity)
            , shell(new CounterShell(stand.root.navigator, &stand.root.window))
        {
            stand.root.window.layout()->addWidget(shell);
        }
        // The role and the width are set before the tab shell opens, so the first layout is
        // already the one under test. The window is activated last, since focus and key handling
        // depend on an active window.
        void open(int width, UserType active = UserType::customer,
                  UserType display = UserType::customer, bool admin = false)
        {
            stand.become(active, display, admin);
            resize(width);
            stand.open();
            AppRootStandIn::settle();
            stand.root.window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&stand.root.window));
        }
        // Settles before returning, so that callers see the chrome already brought up to date with
        // the new width.
        void resize(int width)
        {
            stand.root.window.resize(width, 760);
            AppRootStandIn::settle();
        }

        ShellStandIn stand;
        // Owned by the window through Qt's parent and child relation, so the frame does not delete
        // it.
        CounterShell *shell;
    };

    // Keeps a missing key apart from a stored value, because the automatic mode is stored as no
    // key at all.
    std::optional<QString> storedMode() const
    {
        if (!m_storage.rawItem(QStringLiteral("counterSidebarMode")))
            return std::nullopt;
        return m_storage.getItem<QString>(QStringLiteral("counterSidebarMode"), {});
    }
};

TEST_F(CounterShellTest, TheWindowWidthChoosesNoChromeTheRailOrTheFullSidebar)
{
    struct Case
    {
        int width;
        bool chrome;
        int sidebar;
        bool compact;
    };
    // The rail is 72 wide and the full sidebar 248. The step from one to the other lies above 1000
    // and at 1200 at the latest.
    for (const Case &testCase : {Case{800, false, 0, false}, Case{1000, true, 72, true},
                                 Case{1200, true, 248, false}, Case{1280, true, 248, false}}) {
        SCOPED_TRACE(testCase.width);
        Frame frame(&m_connectivity);
        frame.open(testCase.width);
        EXPECT_EQ(frame.shell->chromeShown(), testCase.chrome);
        EXPECT_EQ(CounterShell::showsChrome(frame.shell), testCase.chrome);
        // The page starts where the sidebar ends, so the two stand side by side without
        // overlapping.
        EXPECT_EQ(frame.stand.root.navigator->geometry().left(),
                  testCase.chrome ? testCase.sidebar : 0);
        if (testCase.chrome) {
            EXPECT_EQ(frame.shell->sidebarWidth(), testCase.sidebar);
            EXPECT_EQ(frame.shell->sidebar()->isCompact(), testCase.compact);
            EXPECT_TRUE(frame.shell->topBar()->isVisible());
        }
        auto *tabs = qobject_cast<NavBottom *>(frame.stand.root.navigator->currentPage());
        EXPECT_EQ(tabs->bar()->isVisible(), !testCase.chrome) << "the sidebar replaces the bar";
        // The same tab has two possible widgets, the sidebar's history row or the bar's second
        // item. The key has to give the one on show, or a tour would point at something hidden.
        QWidget *tab1 = testCase.chrome
                            ? frame.shell->sidebar()->row(QStringLiteral("quick_history"))
                            : tabs->bar()->item(1);
        EXPECT_EQ(VornaBottomNavBar::navTab1Key(), tab1) << "what the coach tours point at";
    }
}

TEST_F(CounterShellTest, WithoutATabShellTheWideWindowShowsThePageAlone)
{
    // frame.open() is left out on purpose, so there is no tab shell. The width of 1200 alone would
    // be enough for the full sidebar, yet the page gets the whole area.
    Frame frame(&m_connectivity);
    frame.resize(1200);
    frame.stand.root.navigator->go(QStringLiteral("/SavedAddressesPage"));
    AppRootStandIn::settle();
    EXPECT_FALSE(frame.shell->chromeShown());
    EXPECT_EQ(frame.stand.root.navigator->geometry(), frame.shell->rect());
}

TEST_F(CounterShellTest, ADragSnapsToTheNearestMode)
{
    struct Case
    {
        qreal releasedAt;
        CounterSidebarMode mode;
    };
    // The sidebar can rest at 0, 72 or 248, so the midpoints are 36 and (72 + 248) / 2 = 160.
    // Released at 30 it is nearer to 0 and hides; at 100 it is 28 from the rail and 148 from the
    // full width. The midpoints themselves go to the wider side: 36 gives the icons, 160 the full
    // sidebar.
    for (const Case &testCase :
         {Case{100, CounterSidebarMode::icons}, Case{30, CounterSidebarMode::hidden},
          Case{36, CounterSidebarMode::icons}, Case{160, CounterSidebarMode::full},
          Case{400, CounterSidebarMode::full}}) {
        SCOPED_TRACE(testCase.releasedAt);
        // The row before stored its mode. Without the removal this frame would open in that mode,
        // and the drag would not start from 248.
        m_storage.removeItem(QStringLiteral("counterSidebarMode"));
        Frame frame(&m_connectivity);
        frame.open(1200);
        // dragBy() takes a distance and not a position: to let go at 100 it gets 100 - 248 = -148.
        frame.shell->dragBy(testCase.releasedAt - 248);
        // During the drag the width follows freely but stops at 248, as in the row released at
        // 400.
        EXPECT_EQ(frame.shell->sidebarWidth(), qMin<qreal>(testCase.releasedAt, 248));
        EXPECT_EQ(frame.shell->sidebar()->isCompact(), testCase.releasedAt < 160)
            << "the rail shows below 160 during the drag";
        // Snapping and storing are checked after this call; until then the sidebar keeps the
        // dragged width.
        frame.shell->endDrag();
        EXPECT_EQ(frame.shell->mode(), testCase.mode);
        EXPECT_EQ(storedMode(), counterSidebarModeName(testCase.mode));
    }
}

TEST_F(CounterShellTest, TheEdgeHandleDragsWithThePointer)
{
    Frame frame(&m_connectivity);
    frame.open(1200);
    QWidget *edge = frame.shell->edgeHandle();
    ASSERT_TRUE(edge->isVisible());
    QTest::mousePress(edge, Qt::LeftButton, {}, QPoint(3, 100));
    // The local position stays at 3 while the global one moves 3 - (-137) = 140 to the left, so
    // the handle has to go by the global position: 248 - 140 = 108. This matters because the
    // handle moves along with the edge it drags. On release 108 is nearer to 72 than to 248, which
    // gives the icons.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 100), edge->mapToGlobal(QPointF(-137, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edge, &move);
    EXPECT_EQ(frame.shell->sidebarWidth(), 108);
    QTest::mouseRelease(edge, Qt::LeftButton, {}, QPoint(3, 100));
    EXPECT_EQ(frame.shell->mode(), CounterSidebarMode::icons);
}

TEST_F(CounterShellTest, HidingRemembersTheModeBeforeIt)
{
    {
        // The inner block destroys this frame before the next is built, so the second one can
        // learn the mode from the storage alone.
        Frame frame(&m_connectivity);
        frame.open(1200);
        frame.shell->toggleHidden();
        EXPECT_EQ(frame.shell->mode(), CounterSidebarMode::hidden);
        EXPECT_EQ(storedMode(), QStringLiteral("hidden"));
        // The sidebar was in automatic mode before it was hidden, and that is stored as a JSON
        // null. Reading the raw item tells this null from a key that was never written.
        const auto *last = m_storage.rawItem(QStringLiteral("counterSidebarLastVisible"));
        ASSERT_TRUE(last);
        EXPECT_TRUE(last->is_null());
        AppRootStandIn::settle();
        EXPECT_EQ(frame.stand.root.navigator->geometry().left(), 0);
        EXPECT_FALSE(frame.shell->edgeHandle()->isVisible());
        // The remembered null brings back the automatic mode, so the mode's key disappears instead
        // of receiving a fixed value.
        frame.shell->toggleHidden();
        EXPECT_EQ(frame.shell->mode(), std::nullopt) << "automatic again";
        EXPECT_EQ(storedMode(), std::nullopt);

        // With a mode chosen by hand, hiding remembers its name instead of null.
        frame.shell->setMode(CounterSidebarMode::icons);
        frame.shell->toggleHidden();
        EXPECT_EQ(m_storage.getItem<QString>(QStringLiteral("counterSidebarLastVisible"), {}),
                  QStringLiteral("icons"));
    }
    Frame restarted(&m_connectivity);
    restarted.open(1200);
    EXPECT_EQ(restarted.shell->mode(), CounterSidebarMode::hidden);
    EXPECT_TRUE(restarted.shell->sidebarCompact()) << "hidden from icons";
    // The first call shows the sidebar again in the remembered icons mode instead of switching on
    // to full. The second call, with the rail visible, makes that switch.
    restarted.shell->toggleCompact();
    EXPECT_EQ(restarted.shell->mode(), CounterSidebarMode::icons);
    restarted.shell->toggleCompact();
    EXPECT_EQ(restarted.shell->mode(), CounterSidebarMode::full);
}

TEST_F(CounterShellTest, StoredValuesAreReadLeniently)
{
    struct Case
    {
        const char *name;
        const char *mode;  // null: absent
        const char *open;  // null: absent
        std::optional<CounterSidebarMode> expected;
    };
    // The values are JSON text, hence the inner quotes. An unknown name such as "wide" counts as
    // no mode. The older flag can say hidden, but its true does not mean full: it leaves the mode
    // automatic. Where both keys exist, the mode decides.
    const Case cases[] = {
        {"a mode", "\"icons\"", nullptr, CounterSidebarMode::icons},
        {"no mode", "\"wide\"", nullptr, std::nullopt},
        {"the older flag closed", nullptr, "false", CounterSidebarMode::hidden},
        {"the older flag open", nullptr, "true", std::nullopt},
        {"the mode wins", "\"full\"", "false", CounterSidebarMode::full},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The rows share one storage, so both keys are removed; otherwise a flag or mode from an
        // earlier row could decide this one.
        m_storage.removeItem(QStringLiteral("counterSidebarMode"));
        m_storage.removeItem(QStringLiteral("counterSidebarOpen"));
        if (testCase.mode)
            m_storage.setRawItem(QStringLiteral("counterSidebarMode"),
                                 nlohmann::ordered_json::parse(testCase.mode));
        if (testCase.open)
            m_storage.setRawItem(QStringLiteral("counterSidebarOpen"),
                                 nlohmann::ordered_json::parse(testCase.open));
        // Built after the values are in place. The mode is known without opening anything, so it
        // is read when the shell is made.
        Frame frame(&m_connectivity);
        EXPECT_EQ(frame.shell->mode(), testCase.expected);
    }
}

TEST_F(CounterShellTest, ControlShiftSTogglesTheSidebarOnlyWithTheChrome)
{
    Frame frame(&m_connectivity);
    frame.open(800);
    QWidget *page = frame.stand.root.navigator->currentPage();
    // The key goes to the page and not to the shell, as it would for a user working in the page.
    QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame.shell->mode(), std::nullopt) << "narrow: nothing";
    frame.resize(1200);
    QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame.shell->mode(), CounterSidebarMode::hidden);
    // Control with Meta is accepted as well as Control with Shift. The sidebar was automatic
    // before it was hidden, so the second toggle returns it to no fixed mode.
    QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
    EXPECT_EQ(frame.shell->mode(), std::nullopt);
    QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(frame.shell->mode(), std::nullopt) << "Control alone is not the toggle";
    // The window stays open and still receives the key, but a shell that is not visible must leave
    // the mode alone.
    frame.shell->hide();
    QTest::keyClick(&frame.stand.root.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame.shell->mode(), std::nullopt) << "not behind the app lock's cover";
}

TEST_F(CounterShellTest, QuickLinksOpenTheirTabs)
{
    struct Case
    {
        const char *name;
        UserType active, display;
        bool admin;
        std::vector<std::pair<const char *, int>> tabs;
    };
    // Each pair is a tile and the index of the tab it opens. The agent has no history link, so his
    // indexes jump from 0 to 2. For the administrator the dashboard takes 0 and moves home to 1.
    const Case cases[] = {
        {"customer",
         UserType::customer,
         UserType::customer,
         false,
         {{"quick_home", 0}, {"quick_history", 1}, {"quick_profile", 2}}},
        {"dealer",
         UserType::business,
         UserType::business,
         false,
         {{"quick_home", 0}, {"quick_history", 1}, {"quick_stock", 2}, {"quick_profile", 3}}},
        {"agent",
         UserType::member,
         UserType::member,
         false,
         {{"quick_home", 0}, {"quick_stock", 2}, {"quick_profile", 3}}},
        {"administrator",
         UserType::admin,
         UserType::admin,
         true,
         {{"quick_dashboard", 0},
          {"quick_home", 1},
          {"quick_history", 2},
          {"quick_profile", 3},
          {"quick_support", 4}}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Frame frame(&m_connectivity);
        frame.open(1200, testCase.active, testCase.display, testCase.admin);
        auto *tabs = qobject_cast<NavBottom *>(frame.stand.root.navigator->currentPage());
        for (const auto &[tile, tab] : testCase.tabs) {
            // The mapping is checked on its own first and then through a click on the real row, so
            // a failure shows which of the two is wrong.
            EXPECT_EQ(counterTabFor(QString::fromLatin1(tile), testCase.active,
                                    testCase.display == UserType::member),
                      tab)
                << tile;
            CounterSidebarRow *row = frame.shell->sidebar()->row(QString::fromLatin1(tile));
            ASSERT_TRUE(row) << tile;
            QTest::mouseClick(row, Qt::LeftButton);
            AppRootStandIn::settle();
            EXPECT_EQ(tabs->selectedIndex(), tab) << tile;
            // The row is looked up again by its id, after the click has settled.
            EXPECT_TRUE(frame.shell->sidebar()->row(QString::fromLatin1(tile))->isSelected());
        }
        QTest::mouseClick(frame.shell->topBar()->avatar(), Qt::LeftButton);
        AppRootStandIn::settle();
        // The profile is the last pair for the first three roles. The administrator's last pair is
        // support at 4, so his profile index, 3, is given by hand. The std::string makes this a
        // comparison of texts and not of pointers.
        EXPECT_EQ(tabs->selectedIndex(), testCase.tabs.back().first == std::string("quick_support")
                                             ? 3
                                             : testCase.tabs.back().second)
            << "the avatar opens the profile tab";
    }
}

TEST_F(CounterShellTest, TheSidebarKeepsItsRowsAcrossSelectionAndCollapse)
{
    Frame frame(&m_connectivity);
    frame.open(1200, UserType::business, UserType::business);
    // The pointer is kept and compared later. If a selection rebuilt the rows, the focused one
    // would be destroyed and a keyboard user would lose his place.
    CounterSidebarRow *stock = frame.shell->sidebar()->row(QStringLiteral("quick_stock"));
    stock->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(stock->hasFocus());
    // Space on the focused row opens its tab, as a click does.
    QTest::keyClick(stock, Qt::Key_Space);
    AppRootStandIn::settle();
    EXPECT_EQ(frame.shell->sidebar()->row(QStringLiteral("quick_stock")), stock) << "the same row";
    EXPECT_TRUE(stock->isSelected());
    EXPECT_TRUE(stock->hasFocus());
    EXPECT_TRUE(stock->showsFocusRing());

    // The quick links of the More catalogue.
    CounterSidebarSection *section =
        frame.shell->sidebar()->section(QStringLiteral("quick_links"));
    ASSERT_TRUE(section);
    QTest::mouseClick(section, Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_FALSE(section->isExpanded());
    // Collapsing hides the row but does not delete it, so the same pointer is visible again once
    // the section is expanded.
    EXPECT_FALSE(stock->isVisible());
    // A screen reader needs both facts: expandable stays true, so that a collapsed section still
    // sounds like one that can be opened.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(section)->state().expanded);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(section)->state().expandable);
    // The list holds the collapsed sections, so an empty list means that everything is open.
    EXPECT_EQ(m_storage.getItem<QStringList>(QStringLiteral("counterSidebarCollapsed"), {}),
              QStringList{"quick_links"});
    QTest::mouseClick(section, Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_TRUE(section->isExpanded());
    EXPECT_TRUE(stock->isVisible());
    EXPECT_EQ(m_storage.getItem<QStringList>(QStringLiteral("counterSidebarCollapsed"), {}),
              QStringList{});
}

TEST_F(CounterShellTest, TheRailNamesItsRowsBesideThem)
{
    Frame frame(&m_connectivity);
    frame.open(1000);
    ASSERT_TRUE(frame.shell->sidebar()->isCompact());
    CounterSidebarRow *history = frame.shell->sidebar()->row(QStringLiteral("quick_history"));
    QEvent enter(QEvent::Enter);
    // A hand-made Enter event moves no real pointer, so the attribute Qt would set for a hovered
    // widget is set here as well.
    history->setAttribute(Qt::WA_UnderMouse);
    QCoreApplication::sendEvent(history, &enter);
    // The delay of the tip runs on the fixture's clock: nothing at 249 ms, the tip at 250 ms, and
    // no real waiting.
    m_clock.advance(std::chrono::milliseconds(249));
    EXPECT_FALSE(QToolTip::isVisible());
    m_clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("History"));
    // The rail has no room for labels, but the accessible name is there whether or not the tip is
    // shown.
    EXPECT_EQ(history->accessibleName(), QStringLiteral("History"));
    // The tip hides after a delay of its own: gone before the next test.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Qt's tip window is a private class that cannot be named in a cast, so it is recognised
        // by its class name.
        if (window->inherits("QTipLabel"))
            window->hide();
    }
}

TEST_F(CounterShellTest, TheCustomerGetsBusinessDetailsAfterTheReminder)
{
    // Two tiles are enough to show the place of the added entry: it has to come between them, at
    // index 1, and not at the end.
    const std::vector<MoreGroupSpec> catalogue{{QStringLiteral("tools"),
                                                QStringLiteral("Tools"),
                                                {{QStringLiteral("reminder"),
                                                  {QStringLiteral("alarm")},
                                                  QStringLiteral("Reminder"),
                                                  {},
                                                  QStringLiteral("/ReminderPage")},
                                                 {QStringLiteral("calculator"),
                                                  {QStringLiteral("calculate")},
                                                  QStringLiteral("Calculator"),
                                                  {},
                                                  QStringLiteral("/CalculatorPage")}}}};
    struct Case
    {
        const char *name;
        UserType role;
        bool agent;
        QStringList ids;
        bool gated;
    };
    const Case cases[] = {
        {"customer",
         UserType::customer,
         false,
         {"reminder", "business_details", "calculator"},
         true},
        {"agent", UserType::member, true, {"reminder", "business_details", "calculator"}, false},
        {"dealer", UserType::business, false, {"reminder", "calculator"}, false},
        {"administrator", UserType::admin, false, {"reminder", "calculator"}, false},
    };
    // The role goes into each counterNavGroups() call as an argument, so one frame serves all four
    // rows.
    Frame frame(&m_connectivity);
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto groups = counterNavGroups(
            catalogue, {testCase.role, testCase.agent, 0, QStringLiteral("/CalculatorPage")},
            frame.shell);
        QStringList ids;
        for (const CounterNavEntry &entry : groups.front().entries)
            ids << entry.tile.id;
        EXPECT_EQ(ids, testCase.ids);
        // Three ids mean that the entry was added, and the order checked above puts it at index 1.
        // With two ids, index 1 is the calculator and these checks would not fit.
        if (ids.size() == 3) {
            EXPECT_EQ(groups.front().entries[1].gated, testCase.gated);
            EXPECT_EQ(groups.front().entries[1].tile.label, QStringLiteral("Business Details"));
        }
        // The calculator's route is passed in as the current page, and the calculator is last in
        // each row.
        EXPECT_TRUE(groups.front().entries.back().selected) << "the page on top is its route";
        // Binding for the gated row alone: the second half of the condition lets the other roles
        // find the entry.
        EXPECT_TRUE(CounterTopBar::searchResults(groups, QStringLiteral("business")).empty() ||
                    !testCase.gated)
            << "a gated entry is never found";
    }
}

TEST_F(CounterShellTest, TheSearchFindsEntriesByLabelOrGroup)
{
    Frame frame(&m_connectivity);
    frame.open(1200, UserType::business, UserType::business);
    CounterTopBar *bar = frame.shell->topBar();
    QLineEdit *editor = bar->search()->editor();
    // The breadcrumb is the group followed by the selected entry; the dealer starts on the first
    // tab, whose label is "Business".
    EXPECT_EQ(bar->breadcrumb(), (QStringList{"Quick links", "Business"}));
    EXPECT_EQ(editor->accessibleName(), l10n::searchSettingsHint(bar));
    EXPECT_FALSE(editor->accessibleName().isEmpty());
    // Kept to compare with the hint after the language change. The accessible name has to change
    // with it, or screen readers would go on hearing the old language.
    const QString englishHint = editor->placeholderText();
    frame.stand.root.language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_NE(editor->placeholderText(), englishHint) << "the hint follows a live change";
    EXPECT_EQ(editor->accessibleName(), editor->placeholderText());
    frame.stand.root.language->changeLanguage(QLocale(QStringLiteral("en")));
    AppRootStandIn::settle();

    QTest::keyClicks(editor, QStringLiteral("   "));
    EXPECT_FALSE(bar->results()->isVisible()) << "spaces only";
    editor->clear();
    // Upper and lower case make no difference: the odd spelling still finds the one stock entry.
    QTest::keyClicks(editor, QStringLiteral("sTOck"));
    ASSERT_TRUE(bar->results()->isVisible());
    ASSERT_EQ(bar->results()->results().size(), 1u);
    EXPECT_EQ(bar->results()->results().front().tile.id, QStringLiteral("quick_stock"));

    editor->clear();
    // The word stands in the group's title, "Quick links", so the dealer's four entries are found
    // through their group: home, history, stock and profile.
    QTest::keyClicks(editor, QStringLiteral("quick"));
    EXPECT_EQ(bar->results()->results().size(), 4u) << "every entry of the group";

    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("zzz"));
    // A search that finds nothing still shows its panel, with an empty list, unlike the input of
    // spaces above.
    EXPECT_TRUE(bar->results()->isVisible());
    EXPECT_TRUE(bar->results()->results().empty());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->text(), QStringLiteral("zzz")) << "Enter with no result keeps the text";
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->text(), QString());
    EXPECT_FALSE(bar->results()->isVisible());

    // With a result at hand Enter opens it and clears the field. Index 3 is the dealer's profile
    // tab.
    QTest::keyClicks(editor, QStringLiteral("profile"));
    QTest::keyClick(editor, Qt::Key_Return);
    AppRootStandIn::settle();
    EXPECT_EQ(editor->text(), QString());
    auto *tabs = qobject_cast<NavBottom *>(frame.stand.root.navigator->currentPage());
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_EQ(bar->breadcrumb(), (QStringList{"Quick links", "Profile"}));

    // The profile tab is still selected in the tab shell, but the pushed page now covers it. No
    // entry stands for that page, so the breadcrumb cannot name one.
    frame.stand.root.navigator->go(QStringLiteral("/NavBottom?initialTab=3"));
    auto pushed = frame.stand.root.navigator->push(QStringLiteral("/SavedAddressesPage"));
    AppRootStandIn::settle();
    EXPECT_EQ(bar->breadcrumb(), QStringList{"Merchant"}) << "nothing selected: the role";
}

TEST_F(CounterShellTest, TheToggleAndItsModeMenu)
{
    Frame frame(&m_connectivity);
    frame.open(1200);
    CounterSidebarToggle *toggle = frame.shell->topBar()->toggle();
    // The name says what a press will do and not what the state is, so it changes with the mode:
    // collapse from full, expand from icons, show from hidden.
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Collapse sidebar"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(frame.shell->mode(), CounterSidebarMode::icons);
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Expand sidebar"));

    QTest::mouseClick(toggle, Qt::RightButton);
    ASSERT_TRUE(toggle->menu());
    auto *menu = qobject_cast<CounterSidebarModeMenu *>(toggle->menu());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->row(CounterSidebarMode::icons)->accessibleChecked(), true);
    // The focus starts on the full row although the icons row is the checked one, so the current
    // mode and the focus are separate things here.
    EXPECT_TRUE(menu->row(CounterSidebarMode::full)->hasFocus());
    QTest::keyClick(menu->row(CounterSidebarMode::full), Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    // The closed menu is deleted through a deferred event. Delivering such events now is what
    // makes toggle->menu() null again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(toggle->menu());

    // A long press opens the menu and is no tap.
    QTest::mousePress(toggle, Qt::LeftButton);
    // The press turns into a long press at 500 ms on the fixture's clock, while the button is
    // still down. The release after it must not count as a tap, which would have moved the mode on
    // from icons.
    m_clock.advance(std::chrono::milliseconds(500));
    ASSERT_TRUE(toggle->menu());
    QTest::mouseRelease(toggle, Qt::LeftButton);
    EXPECT_EQ(frame.shell->mode(), CounterSidebarMode::icons);
    // Removed at once, so that the menu found below can only come from the accessibility action.
    delete toggle->menu();

    // Assistive technology reaches the menu as the toggle's second action.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(toggle);
    // Not every accessible interface offers actions, so the pointer is checked before it is used.
    ASSERT_TRUE(access->actionInterface());
    EXPECT_TRUE(access->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    access->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    menu = qobject_cast<CounterSidebarModeMenu *>(toggle->menu());
    ASSERT_TRUE(menu);
    // Choosing a row in the menu sets the mode directly, without passing through the modes in
    // between.
    QTest::mouseClick(menu->row(CounterSidebarMode::hidden), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(frame.shell->mode(), CounterSidebarMode::hidden);
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Show sidebar"));
}

}  // namespace
}  // namespace vorna::test
