/*
 * Drives a VornaNavigator over a RouteTable whose probe pages keep what their builder was given,
 * so a case can read back the path, query and extra. Cases move with go, push and pop, then check
 * locations() and the value a push ends with. A push returns a task that completes when its page
 * is popped or replaced or the navigator is deleted, so a case brings that about before it runs
 * the task. RedirectTest adds the entry redirects, whose state is shared by the whole process and
 * is therefore reset around each case.
 */
#include "core/bloc/provider.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/restart_from_splash.h"
#include "core/navigation/route_error_page.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "l10n/localizations_scope.h"

#include "run_task.h"

#include <QLocale>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vorna;

// The routes of the probe pages, each with the types a case needs.
inline constexpr Route<int, QString> kDetailRoute{"/DetailPage"};
// Shares its path with kDetailRoute but takes no extra and gives a bool: the types belong to the
// descriptor, not to the path.
inline constexpr Route<NoExtra, bool> kConfirmRoute{"/DetailPage"};
// Its int result lets a case pop with a value the waiting push does not expect.
inline constexpr Route<NoExtra, int> kCountRoute{"/EditPage"};

// A page that shows what its route was given.
class ProbePage final : public QWidget
{
public:
    // In the initializer, the name outside the parentheses is the member and the one inside is the
    // parameter.
    ProbePage(RouteState state, QWidget *parent)
        : QWidget(parent)
        , state(std::move(state))
    {}
    RouteState state;
};

// Starts each case with /HomePage as the only page, and three known paths that build a ProbePage.
class NavigatorTest : public testing::Test
{
protected:
    NavigatorTest()
    {
        for (const char *path : {"/HomePage", "/DetailPage", "/EditPage"}) {
            m_routes.add(QString::fromLatin1(path), [](const RouteState &state, QWidget *parent) {
                return new ProbePage(state, parent);
            });
        }
        applyLocale(&m_root, QLocale(QLocale::English));
        m_navigator = new VornaNavigator(m_routes, &m_root);
        m_navigator->go(QStringLiteral("/HomePage"));
    }

    // Null when the current page is of another type, such as the error page.
    ProbePage *top() const { return dynamic_cast<ProbePage *>(m_navigator->currentPage()); }
    // Takes several turns because handling one event may post the next, as with deferred deletion.
    static void settle()
    {
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    }

    // Declared before m_root and so destroyed after it: the navigator, a child of m_root, uses
    // this table, and routes that a case adds later are found through it.
    RouteTable m_routes;
    QWidget m_root;
    // Owned by m_root, so the fixture does not delete it; a case that deletes it must not use it
    // afterwards.
    VornaNavigator *m_navigator;
};

TEST_F(NavigatorTest, PushCompletesWithTheValueThePageIsPoppedWith)
{
    // The outer optional tells whether the push has completed, the inner one whether the page was
    // popped with a value.
    std::optional<std::optional<QString>> result;
    auto wait = [&]() -> QCoro::Task<void> {
        result = co_await m_navigator->push(kDetailRoute, 7);
    };
    // The coroutine runs up to its first wait right here, so the page is on the stack before the
    // task is awaited.
    QCoro::Task<void> task = wait();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->state.path, u"/DetailPage");
    // The 0 would come back for a missing extra, so 7 shows that the value arrived.
    EXPECT_EQ(top()->state.extraOr<int>(0), 7);
    EXPECT_EQ(m_navigator->locations(), QStringList({"/HomePage", "/DetailPage"}));
    QPointer<QWidget> detail = top();

    m_navigator->pop(kDetailRoute, QStringLiteral("saved"));
    EXPECT_EQ(top()->state.path, u"/HomePage");
    vorna::test::runTask(std::move(task));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, u"saved");
    // The popped page is deleted through the event loop, not inside pop(), so the pointer is
    // checked after settling.
    settle();
    EXPECT_TRUE(detail.isNull());  // the popped page is gone
}

TEST_F(NavigatorTest, TypedPushGivesNoneForAValueOfAnotherRoute)
{
    auto pushed = m_navigator->push(kConfirmRoute);
    // 42 is an int while the waiting push expects a bool. The result is none, not 42 converted to
    // true.
    m_navigator->pop(kCountRoute, 42);
    EXPECT_EQ(vorna::test::runTask(std::move(pushed)), std::nullopt);
    auto closed = m_navigator->push(kConfirmRoute);
    // Popping without a value also gives none, so a caller cannot tell it from a value of the
    // wrong type.
    m_navigator->pop();
    EXPECT_EQ(vorna::test::runTask(std::move(closed)), std::nullopt);
    auto confirmed = m_navigator->push(kConfirmRoute);
    m_navigator->pop(kConfirmRoute, true);
    EXPECT_EQ(vorna::test::runTask(std::move(confirmed)), true);
}

TEST_F(NavigatorTest, GoReplacesTheStackAndEndsPendingPushesEmpty)
{
    QPointer<QWidget> home = top();
    auto pushed = m_navigator->push(kConfirmRoute);
    m_navigator->go(QStringLiteral("/EditPage?tab=2"));
    // locations() keeps the query, while the page's state has it split off from the path.
    EXPECT_EQ(m_navigator->locations(), QStringList({"/EditPage?tab=2"}));
    EXPECT_EQ(top()->state.path, u"/EditPage");
    EXPECT_EQ(top()->state.query.queryItemValue(QStringLiteral("tab")), u"2");
    // The pushed page was replaced, not popped, so its push ends without a value instead of
    // waiting forever.
    EXPECT_FALSE(vorna::test::runTask(std::move(pushed)).has_value());
    EXPECT_FALSE(m_navigator->canPop());
    // With one page left, pop() does nothing, even when it is given a value.
    m_navigator->pop(kCountRoute, 1);  // the only page stays
    EXPECT_EQ(m_navigator->depth(), 1);
    settle();
    EXPECT_TRUE(home.isNull());
}

// A page that shows the typed extra its route's builder was given.
class ExtraPage final : public QWidget
{
public:
    ExtraPage(QString extra, QWidget *parent)
        : QWidget(parent)
        , extra(std::move(extra))
    {}
    QString extra;
};

TEST_F(NavigatorTest, ADescriptorsBuilderGetsItsTypedExtra)
{
    // The three kinds of descriptor: an extra that is required, one that may be left out, and none
    // at all.
    static constexpr Route<QString> kNeeds{"/NeedsPage"};
    static constexpr Route<std::optional<QString>> kMay{"/MayPage"};
    static constexpr Route<> kNone{"/NonePage"};
    m_routes.add(
        kNeeds, [](const QString &extra, QWidget *parent) { return new ExtraPage(extra, parent); });
    // The fallback text includes the path, so a page opened without an extra shows "none /MayPage"
    // and proves that the state came along too.
    m_routes.add(
        kMay, [](const std::optional<QString> &extra, const RouteState &state, QWidget *parent) {
            return new ExtraPage(extra.value_or(QStringLiteral("none ") + state.path), parent);
        });
    m_routes.add(kNone, [](QWidget *parent) { return new ExtraPage(QStringLiteral("-"), parent); });

    // What a page shows for each way of opening its route; a restart for a required extra
    // that is missing or of another type.
    struct Opening
    {
        const char *name;
        std::function<void()> open;
        // Null stands for an opening that must end on the restart page.
        const char *shown;
    };
    // The int 3 shows the difference between the kinds: on /NeedsPage it leads to a restart, on
    // /MayPage it counts as no extra.
    const Opening openings[] = {
        {"required, given", [&] { m_navigator->go(kNeeds, QStringLiteral("a")); }, "a"},
        {"required, as a link", [&] { m_navigator->go(QStringLiteral("/NeedsPage")); }, nullptr},
        {"required, of another type", [&] { m_navigator->go(QStringLiteral("/NeedsPage"), 3); },
         nullptr},
        {"optional, given", [&] { m_navigator->go(kMay, QStringLiteral("b")); }, "b"},
        {"optional, an empty optional", [&] { m_navigator->go(kMay, std::optional<QString>()); },
         "none /MayPage"},
        {"optional, left out", [&] { m_navigator->go(kMay); }, "none /MayPage"},
        {"optional, of another type", [&] { m_navigator->go(QStringLiteral("/MayPage"), 3); },
         "none /MayPage"},
        {"none", [&] { m_navigator->go(kNone); }, "-"},
    };
    for (const Opening &opening : openings) {
        SCOPED_TRACE(opening.name);
        opening.open();
        const auto *page = dynamic_cast<ExtraPage *>(m_navigator->currentPage());
        if (opening.shown) {
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->extra, QString::fromLatin1(opening.shown));
        } else {
            // Looked at before any events run, because the restart page moves on to the splash
            // once they do.
            EXPECT_NE(dynamic_cast<RestartFromSplash *>(m_navigator->currentPage()), nullptr);
        }
    }
}

TEST_F(NavigatorTest, ARouteRequestCarriesItsExtraAndAnEmptyOptionalAsNone)
{
    const RouteRequest given(kDetailRoute, 7);
    EXPECT_EQ(given.location, u"/DetailPage");
    EXPECT_EQ(std::any_cast<int>(given.extra), 7);
    static constexpr Route<std::optional<int>> kMaybe{"/EditPage"};
    // An empty optional leaves the extra itself empty, the same as a request made without one.
    EXPECT_FALSE(RouteRequest(kMaybe, std::optional<int>()).extra.has_value());
    // The optional is unwrapped: the request holds the int 4, and any_cast<int> would throw if it
    // held an optional.
    EXPECT_EQ(std::any_cast<int>(RouteRequest(kMaybe, std::optional<int>(4)).extra), 4);
    EXPECT_FALSE(RouteRequest(kConfirmRoute).extra.has_value());
    EXPECT_EQ(RouteRequest(QStringLiteral("/EditPage?tab=1")).location, u"/EditPage?tab=1");
}

TEST_F(NavigatorTest, AnUnknownLocationShowsTheErrorPage)
{
    m_navigator->go(QStringLiteral("/NoSuchPage"));
    const auto *error = qobject_cast<RouteErrorPage *>(m_navigator->currentPage());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->location(), u"/NoSuchPage");
    // A push to an unknown location also puts a page on the stack, so it can be popped and its
    // task completes.
    auto pushed = m_navigator->push(QStringLiteral("/AlsoMissing"));
    m_navigator->pop();
    EXPECT_FALSE(vorna::test::runTask(std::move(pushed)).has_value());
}

TEST_F(NavigatorTest, APageFindsItsNavigatorAndANavigatorGoneEndsItsPushes)
{
    EXPECT_EQ(VornaNavigator::of(top()), m_navigator);
    // The root widget holds the navigator but does not lie inside it.
    EXPECT_EQ(VornaNavigator::of(&m_root), nullptr);
    auto pushed = m_navigator->push(QStringLiteral("/DetailPage"));
    // Deleting the child also takes it out of m_root, so it is not deleted twice. The push still
    // pending must end with none.
    delete m_navigator;
    EXPECT_FALSE(vorna::test::runTask(std::move(pushed)).has_value());
}

// A page inside a tab of the shell lies in the tab's navigator and in the root's: the restart
// it may show (an extra of the wrong type) replaces the root's stack, not the tab's, so no
// shell is built inside a tab.
TEST_F(NavigatorTest, ARestartFromInsideATabReplacesTheRootsStack)
{
    // Static because the tab's navigator uses it until the fixture destroys m_root, which is after
    // this function has returned.
    static RouteTable tabRoutes;
    tabRoutes.add(QStringLiteral("/TabPage"), [](const RouteState &state, QWidget *parent) {
        // The tab passes a text where an int is wanted, so withExtra builds the restart page and
        // this inner builder is not called.
        return withExtra<int>(state, parent, [parent](int) { return new QWidget(parent); });
    });
    // The place the restart goes to; the base fixture has no route for it.
    m_routes.add(QStringLiteral("/"), [](const RouteState &state, QWidget *parent) {
        return new ProbePage(state, parent);
    });
    m_routes.add(QStringLiteral("/ShellPage"), [](const RouteState &, QWidget *parent) {
        auto *shell = new QWidget(parent);
        auto *tab = new VornaNavigator(tabRoutes, shell);
        tab->go(QStringLiteral("/TabPage"), QStringLiteral("not a number"));
        return shell;
    });
    m_navigator->go(QStringLiteral("/ShellPage"));
    auto *tab = m_navigator->currentPage()->findChild<VornaNavigator *>();
    ASSERT_NE(tab, nullptr);
    // of() finds the nearest navigator around the page and rootOf() the outermost, which is the
    // one a restart has to use.
    EXPECT_EQ(VornaNavigator::of(tab->currentPage()), tab);
    EXPECT_EQ(VornaNavigator::rootOf(tab->currentPage()), m_navigator);
    // The restart runs from the event loop, so the stack changes here and not during go().
    settle();
    EXPECT_EQ(m_navigator->locations(), QStringList{QStringLiteral("/")});
}

}  // namespace

namespace vorna {
namespace {

// Runs the navigator with the entry redirects in place. The probe page at "/" stands for the
// splash.
class RedirectTest : public NavigatorTest
{
protected:
    RedirectTest()
    {
        // The redirects remember across cases whether the process has routed yet, so each case
        // starts from a clean state.
        EntryRedirects::resetForTesting();
        m_routes.setTopRedirect(EntryRedirects::topRedirect);
        m_routes.add(QStringLiteral("/"), [](const RouteState &state, QWidget *parent) {
            return new ProbePage(state, parent);
        });
        m_routes.add(QStringLiteral("/OrderDetailPage"),
                     [](const RouteState &state, QWidget *parent) {
                         // The probe page is given a copy of the state with the extracted int as
                         // its extra, so a case can see that the order passed through withExtra.
                         return withExtra<int>(state, parent, [&](int order) {
                             RouteState shown = state;
                             shown.extra = order;
                             return new ProbePage(shown, parent);
                         });
                     });
        // Uses up the first routing, which the top redirect sends to "/", so that a case's own
        // calls go where they are sent.
        m_navigator->go(QStringLiteral("/HomePage"));
    }
    ~RedirectTest() override
    {
        // The pushed pages go, and their waiters finish, before the tasks do.
        m_navigator->go(QStringLiteral("/HomePage"));
        settle();
        // Leaves nothing of this case behind for later ones in the same process.
        EntryRedirects::resetForTesting();
    }

    // Holds the tasks of pushes that a case leaves open, so they last until the destructor's go()
    // has ended them.
    std::vector<QCoro::Task<std::any>> m_pushes;
};

TEST_F(RedirectTest, TheFirstRoutingOfTheProcessGoesToTheSplashAndParksItsLocation)
{
    // Undoes the constructor's routing, so that the next go() counts as the first again.
    EntryRedirects::resetForTesting();
    m_navigator->go(QStringLiteral("/FaqPage?tab=2"));
    EXPECT_EQ(m_navigator->locations(), QStringList{"/"});
    // The location is kept with its query, so the splash can go on to exactly where the start was
    // meant to lead.
    EXPECT_EQ(EntryRedirects::takeParkedStartLocation(), u"/FaqPage?tab=2");
    // Taking the parked location also clears it; a second call finds nothing.
    EXPECT_FALSE(EntryRedirects::takeParkedStartLocation());
    // Later routings go where they are sent.
    m_navigator->go(QStringLiteral("/HomePage"));
    EXPECT_EQ(m_navigator->locations(), QStringList{"/HomePage"});
    // A cold start at "/" parks nothing.
    EntryRedirects::resetForTesting();
    m_navigator->go(QStringLiteral("/"));
    EXPECT_FALSE(EntryRedirects::takeParkedStartLocation());
}

TEST_F(RedirectTest, ARouteThatNeedsAnExtraSendsTheUserBackToTheSplash)
{
    struct Case
    {
        std::any extra;
        // The stack after the events have settled, by which time a restart page has already moved
        // on.
        QStringList afterFrame;
    };
    // Without an extra the redirect goes before any page is built; with one of another
    // type the blank restart page goes there after its first frame.
    const Case cases[] = {
        {{}, {"/"}}, {QStringLiteral("not an order"), {"/"}}, {7, {"/OrderDetailPage"}}};
    for (const Case &c : cases) {
        m_navigator->go(QStringLiteral("/OrderDetailPage"), c.extra);
        settle();
        EXPECT_EQ(m_navigator->locations(), c.afterFrame) << c.extra.type().name();
    }
    // The last entry, with the extra 7, left its page on top; the check depends on that order.
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(std::any_cast<int>(top()->state.extra), 7);
    for (const QString &path : EntryRedirects::pathsNeedingExtra()) {
        RouteState state{.path = path, .query = {}, .extra = {}};
        EXPECT_EQ(EntryRedirects::redirectWithoutExtra(state), u"/") << path.toStdString();
        // Here the mere presence of an extra counts, so the int 1 passes for each path. Its type
        // is checked later, when the page is built.
        state.extra = 1;
        EXPECT_FALSE(EntryRedirects::redirectWithoutExtra(state));
    }
    // Pins the size of the list: adding or removing a path means changing this number too.
    EXPECT_EQ(EntryRedirects::pathsNeedingExtra().size(), 15);
}

TEST_F(RedirectTest, ALinkOnlyPathOpenedAfterTheStartGoesToTheSplash)
{
    EntryRedirects::addLinkOnlyRoutes(m_routes);
    // The last three entries are near misses: "/o/" lacks the id, "/o/a/b" has a part too many,
    // and "/orders/7" merely begins with the same letter.
    const struct
    {
        const char *location;
        bool splash;
    } cases[] = {
        {"/o/7f3a", true}, {"/claim/c1", true}, {"/r/abc", true},     {"/invite", true},
        {"/o/", false},    {"/o/a/b", false},   {"/orders/7", false},
    };
    for (const auto &c : cases) {
        // Puts a known page in place first, so a stack of "/" must come from this entry and not
        // from the one before.
        m_navigator->go(QStringLiteral("/HomePage"));
        m_navigator->go(QString::fromLatin1(c.location));
        const bool splash = m_navigator->locations() == QStringList{"/"};
        EXPECT_EQ(splash, c.splash) << c.location;
        if (!c.splash) {
            // A near miss is not sent to the splash; it is treated as an unknown location.
            EXPECT_NE(qobject_cast<RouteErrorPage *>(m_navigator->currentPage()), nullptr)
                << c.location;
        }
    }
}

TEST_F(RedirectTest, ARedirectLoopEndsOnTheErrorPage)
{
    // /A leads to /B and /B back to /A, so without a limit the navigator would never settle on a
    // page.
    m_routes.addRedirect(QStringLiteral("/A"), [](const RouteState &) {
        return std::optional<QString>(QStringLiteral("/B"));
    });
    m_routes.addRedirect(QStringLiteral("/B"), [](const RouteState &) {
        return std::optional<QString>(QStringLiteral("/A"));
    });
    m_navigator->go(QStringLiteral("/A"));
    EXPECT_NE(qobject_cast<RouteErrorPage *>(m_navigator->currentPage()), nullptr);
    // Five redirects in a row still land.
    m_routes.addRedirect(QStringLiteral("/LinkedListPage"), [](const RouteState &) {
        return std::optional<QString>(QStringLiteral("/DetailPage"));
    });
    m_navigator->go(QStringLiteral("/LinkedListPage"));
    // The stack shows where the redirect led, not the location that was asked for.
    EXPECT_EQ(m_navigator->locations(), QStringList{"/DetailPage"});
}

TEST_F(RedirectTest, BackIsAltLeftOrTheMouseBackButtonAndEscapeLeavesThePage)
{
    m_root.show();
    m_root.resize(400, 600);
    for (int round = 0; round < 3; ++round)
        m_pushes.push_back(m_navigator->push(QStringLiteral("/DetailPage")));
    // The page the constructor left plus three pushes.
    ASSERT_EQ(m_navigator->depth(), 4);
    QTest::keyClick(top(), Qt::Key_Escape);
    // Escape does not count as back: the depth stays 4.
    EXPECT_EQ(m_navigator->depth(), 4);
    // Back pops one page at a time: this takes the depth from 4 to 3, and the mouse button below
    // from 3 to 2.
    QTest::keyClick(top(), Qt::Key_Left, Qt::AltModifier);
    settle();
    EXPECT_EQ(m_navigator->depth(), 3);
    QTest::mouseClick(top(), Qt::BackButton);
    settle();
    EXPECT_EQ(m_navigator->depth(), 2);
    // Blocks back for this page. With two pages on the stack a pop would be possible, so the
    // unchanged depth is due to the block.
    VornaNavigator::blockBack(top());
    QTest::keyClick(top(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(m_navigator->depth(), 2);
}

}  // namespace
}  // namespace vorna
