// The role pages' library (data/role_pages.so) through the real root widget and route table:
// its page opens from its route once the library is loaded, it reads the app's holders and
// clients across the library's edge, a library that cannot be loaded shows the error card
// until Retry finds a good one, and a session's end takes the library's page and its holder.
// The shell's deferred tabs load the same library through the shell's own instance, as do the
// customer's pages that the home pushes. The
// administrators' pages and the safety page are libraries of their own, loaded on first use.
#include "my_app.h"

#include "features/app_version/api/platform_shell_checker.h"
#include "features/auth/api/me_response_model.h"
#include "features/day_end/api/day_end_routes.h"
#include "features/order/api/coverage_model.h"
#include "features/order/api/order_v2_model.h"
#include "features/profile/presentation/profile_cubit.h"

#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/feature/role_library.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/deferred_page.h"
#include "core/navigation/nav_bottom.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/vorna_navigator.h"
#include "core/user_type/staff_identity.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "build_tree.h"
#include "run_task.h"
#include "scripted_library.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

const QString kLibraryName = QStringLiteral("role_pages");
const QString kAdminLibraryName = QStringLiteral("admin_pages");
const QString kMediaLibraryName = QStringLiteral("media_pages");

class RoleLibraryTest : public AppFixture
{
protected:
    RoleLibraryTest()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.27"));
        m_server.on("GET", "/v2/platform-config/public", ScriptedResponse::json(200, "{}"));
        m_server.on("GET", "/v2/dealers/d3/day-end", ScriptedResponse::json(500, "{}"));
        for (const char *dealer : {"d1", "d2"}) {
            m_server.on("GET", QByteArray("/v2/dealers/") + dealer + "/day-end",
                        ScriptedResponse::json(200, R"({"businessDate": "2025-03-05",
                            "cylinders": {"cylOut": 12, "cylIn": 9},
                            "money": {"cashCollected": 5000, "stillWithAgents": 0},
                            "agents": [], "closed": false})"));
        }
        // Each test loads its own copy of the library from a folder of its own: the same
        // path would give the copy loaded before.
        RoleLibrary::setFolder(m_libraries.path());
        RoleLibrary::named(kLibraryName).forgetForTesting();
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
    }
    ~RoleLibraryTest() override
    {
        m_app.reset();
        RoleLibrary::named(kLibraryName).forgetForTesting();
        RoleLibrary::setFolder(QString());
    }

    static QString libraryFile()
    {
        return QDir(RoleLibrary::folder()).filePath(kLibraryName + ".so");
    }
    // Puts the file at from where the library is looked for, in place of any there.
    static void placeLibrary(const QString &from)
    {
        QFile::remove(libraryFile());
        ASSERT_TRUE(QFile::copy(from, libraryFile())) << from.toStdString();
    }
    static void placeBuiltLibrary()
    {
        placeLibrary(buildTreePath(QStringLiteral("data/role_pages.so")));
    }
    // The built library of name beside the role pages.
    static void placeBuiltLibrary(const QString &name)
    {
        const QString file = QDir(RoleLibrary::folder()).filePath(name + ".so");
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(buildTreePath(QStringLiteral("data/") + name + ".so"), file));
    }

    // The root widget with a dealer's owner of d1 signed in.
    void start()
    {
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
        m_app = std::make_unique<MyApp>();
        m_app->resize(420, 860);
        m_app->show();
        pumpUntil([] { return false; }, 100);
        profile().emitFromLogin(
            QStringLiteral("Hari"), QStringLiteral("98"),
            MeResponseModel::fromMap(ordered_json::parse(R"({"user": {"id": "u1"}})")));
        profile().setActiveUserType(UserType::business, QStringLiteral("d1"));
    }
    ProfileCubit &profile() const { return read<ProfileCubit>(m_app->navigator()); }

    static bool pumpUntil(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return done();
    }

    DeferredPage *openDayEnd() const
    {
        m_app->navigator()->go(kDayEndRoute.path());
        return qobject_cast<DeferredPage *>(m_app->navigator()->currentPage());
    }
    static bool showsDayEnd(const DeferredPage *page)
    {
        return page && page->page() &&
               QByteArray(page->page()->metaObject()->className()) == "vorna::DayEndPage";
    }
    // The connection goes and comes back, each seen by the next connectivity check.
    void reconnect()
    {
        for (const bool online : {false, true}) {
            m_connectivity.setOnline(online);
            m_clock.advance(ConnectivityWrapper::kCheckPeriod);
            pumpUntil([] { return false; }, 100);
        }
    }
    int dayEndReads(const char *dealer) const
    {
        return m_server.requestCount("GET", QByteArray("/v2/dealers/") + dealer + "/day-end");
    }

    // The shell's tab on show; null while it has no page or its library is not loaded.
    QWidget *shownTab() const
    {
        auto *shell = m_app->findChild<NavBottom *>();
        VornaNavigator *tab = shell ? shell->tabNavigator(shell->selectedIndex()) : nullptr;
        return tab ? DeferredPage::shownPage(tab->currentPage()) : nullptr;
    }
    bool showsTab(const char *className) const
    {
        const QWidget *page = shownTab();
        return page && QByteArray(page->metaObject()->className()) == className;
    }
    // Goes to path, a route of a library, and waits for the library's page of className.
    bool opensFromItsLibrary(const QString &path, const char *className) const
    {
        m_app->navigator()->go(path);
        return showsFromItsLibrary(className);
    }
    // Waits for the top page, a loader, to show the library's page of className.
    bool showsFromItsLibrary(const char *className) const
    {
        auto *page = qobject_cast<DeferredPage *>(m_app->navigator()->currentPage());
        return page && pumpUntil([page, className] {
                   return page->page() &&
                          QByteArray(page->page()->metaObject()->className()) == className;
               });
    }
    // The loader or error card of the shell's tab on show.
    DeferredPage *shownTabLoader() const
    {
        auto *shell = m_app->findChild<NavBottom *>();
        if (!shell)
            return nullptr;
        for (DeferredPage *page : shell->findChildren<DeferredPage *>()) {
            if (page->isVisible() && !page->page())
                return page;
        }
        return nullptr;
    }
    void openShellOn(int tab) const
    {
        m_app->navigator()->go(kNavBottomRoute.path() + QStringLiteral("?initialTab=") +
                               QString::number(tab));
    }

    QTemporaryDir m_libraries;
    // The route table's and the shell's libraries as start-up finds them: not loaded.
    LibraryInPlace m_router{routerRolePages(), makeRolePagesLibrary()};
    LibraryInPlace m_shell{NavBottom::rolePages(), makeRolePagesLibrary()};
    std::unique_ptr<MyApp> m_app;
};

TEST_F(RoleLibraryTest, ThePreloadedLibraryBuildsTheDayEndPageAtOnceWithTheAppsHoldersAndClient)
{
    placeBuiltLibrary();
    start();
    EXPECT_FALSE(RoleLibrary::named(kLibraryName).isLoaded()) << "loaded on first use only";
    runTask(preloadRouterPages());
    ASSERT_TRUE(routerRolePages().isLoaded());

    // Loaded: the page of the library on the route's first frame, no loader.
    DeferredPage *page = openDayEnd();
    ASSERT_TRUE(page);
    ASSERT_TRUE(showsDayEnd(page)) << "the route's page comes from the library";
    EXPECT_EQ(page->placeholder(), nullptr);
    // The library's route looked the staff identity up by its type and read the app's one
    // (the dealer of the signed-in profile); its request went through the app's client with
    // the session's token.
    ASSERT_TRUE(pumpUntil([&] { return dayEndReads("d1") == 1; }));
    const QList<RecordedRequest> &requests = m_server.requests();
    const auto dayEnd =
        std::find_if(requests.begin(), requests.end(), [](const RecordedRequest &request) {
            return request.path == "/v2/dealers/d1/day-end";
        });
    ASSERT_NE(dayEnd, requests.end());
    EXPECT_EQ(dayEnd->header("Authorization"), "Bearer access");
    EXPECT_EQ(ProviderScope::find<SessionScope>(page->page()), &read<SessionScope>(m_app.get()));

    // The identity it finds is the live one of the app, not a copy of the library's own.
    profile().setActiveUserType(UserType::business, QStringLiteral("d2"));
    page = openDayEnd();
    ASSERT_TRUE(showsDayEnd(page));
    EXPECT_TRUE(pumpUntil([&] { return dayEndReads("d2") == 1; }));

    // The app's client fails the read with its exception, which the library's holder catches
    // and shows as the page's error.
    profile().setActiveUserType(UserType::business, QStringLiteral("d3"));
    page = openDayEnd();
    ASSERT_TRUE(showsDayEnd(page));
    auto *state = page->page()->findChild<ReadStateView *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(pumpUntil([state] { return state->error().has_value(); }));
    EXPECT_EQ(*state->error(), QStringLiteral("Could not load today's totals."));
}

TEST_F(RoleLibraryTest, ALibraryThatCannotBeLoadedShowsTheErrorCardUntilRetryFindsIt)
{
    const struct
    {
        const char *name;
        // Leaves in the folder what the library's first load finds.
        std::function<void()> prepare;
        // What the loader says.
        const char *failure;
    } cases[] = {
        {"no file", [] {}, "no role library at"},
        {"no library",
         [] {
             QFile file(libraryFile());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a library");
         },
         "cannot load"},
        {"no entry",
         [] { placeLibrary(buildTreePath(QStringLiteral("tests/not_a_role_library.so"))); },
         "has no entry vorna_role_library_register"},
        {"no page for its route",
         [] { placeLibrary(buildTreePath(QStringLiteral("tests/role_library_without_pages.so"))); },
         "has no page for /"},
        {"more than routes",
         [] { placeLibrary(buildTreePath(QStringLiteral("tests/role_library_keeping_a_key.so"))); },
         "registers more than routes"},
    };
    start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir folder(QDir(m_libraries.path()).filePath(QStringLiteral("XXXXXX")));
        RoleLibrary::setFolder(folder.path());
        RoleLibrary::named(kLibraryName).forgetForTesting();
        const LibraryInPlace fresh(routerRolePages(), makeRolePagesLibrary());
        c.prepare();
        DeferredPage *page = openDayEnd();
        ASSERT_TRUE(page);
        ASSERT_TRUE(pumpUntil([page] { return page->failed(); }));
        EXPECT_FALSE(page->page());
        auto *card = page->placeholder()->findChild<VornaStateCard *>();
        ASSERT_TRUE(card && card->actionButton());
        EXPECT_FALSE(RoleLibrary::named(kLibraryName).isLoaded());
        try {
            RoleLibrary::named(kLibraryName).load();
            ADD_FAILURE() << "the library loaded";
        } catch (const RoleLibraryError &error) {
            EXPECT_TRUE(std::string_view(error.what()).find(c.failure) != std::string_view::npos)
                << error.what();
        }

        // The library is there now: Retry loads it and shows its page.
        placeBuiltLibrary();
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([page] { return showsDayEnd(page); }));
        EXPECT_FALSE(page->failed());
        EXPECT_TRUE(RoleLibrary::named(kLibraryName).isLoaded());
    }
}

TEST_F(RoleLibraryTest, ASessionsEndTakesTheLibrarysPageAndTheHolderItMade)
{
    placeBuiltLibrary();
    start();
    QPointer<DeferredPage> page = openDayEnd();
    ASSERT_TRUE(pumpUntil([&] { return showsDayEnd(page); }));
    ASSERT_TRUE(pumpUntil([&] { return dayEndReads("d1") == 1; }));
    // The page's holder, made by the library, reads the day again when the connection
    // comes back while it lives.
    reconnect();
    ASSERT_TRUE(pumpUntil([&] { return dayEndReads("d1") == 2; }));

    endSession(m_app->navigator());
    m_app->navigator()->go(QStringLiteral("/"));
    EXPECT_TRUE(pumpUntil([&] { return page.isNull(); }));
    EXPECT_TRUE(pumpUntil([&] { return read<SessionScope>(m_app.get()).retiredCount() == 0; }));
    // Gone with its page: a reconnection reads nothing more.
    reconnect();
    EXPECT_EQ(dayEndReads("d1"), 2);
}

TEST_F(RoleLibraryTest, TheDealersDispatchAndTheAgentsTabsShowTheLibrarysPagesOnceItLoads)
{
    placeBuiltLibrary();
    start();
    openShellOn(1);
    EXPECT_TRUE(pumpUntil([&] { return showsTab("vorna::BusinessOrdersPage"); }))
        << "the dealer's Dispatch tab";
    EXPECT_TRUE(RoleLibrary::named(kLibraryName).isLoaded());
    EXPECT_TRUE(NavBottom::rolePages().isLoaded());

    // The member's shell carries the tab across to Jobs; Jobs and Home come from the same
    // library.
    profile().setActiveUserType(UserType::member, QStringLiteral("d1"));
    EXPECT_TRUE(pumpUntil([&] { return showsTab("vorna::MyDeliveriesPage"); })) << "Jobs";
    NavBottom::jumpToTab(0);
    EXPECT_TRUE(pumpUntil([&] { return showsTab("vorna::AgentHomePage"); })) << "Home";

    // The staff page's route: the library's page too.
    m_app->navigator()->go(kStaffRoute.path());
    auto *staff = qobject_cast<DeferredPage *>(m_app->navigator()->currentPage());
    ASSERT_TRUE(staff);
    EXPECT_TRUE(pumpUntil([staff] {
        return staff->page() &&
               QByteArray(staff->page()->metaObject()->className()) == "vorna::StaffPage";
    }));
}

TEST_F(RoleLibraryTest, WithoutTheLibraryFileTheDispatchTabShowsTheErrorCardUntilRetryFindsIt)
{
    start();
    openShellOn(1);
    DeferredPage *loader = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        loader = shownTabLoader();
        return loader && loader->failed();
    }));
    EXPECT_EQ(shownTab(), nullptr);
    auto *card = loader->placeholder()->findChild<VornaStateCard *>();
    ASSERT_TRUE(card && card->actionButton());
    EXPECT_FALSE(NavBottom::rolePages().isLoaded());

    placeBuiltLibrary();
    QTest::mouseClick(card->actionButton(), Qt::LeftButton);
    EXPECT_TRUE(pumpUntil([&] { return showsTab("vorna::BusinessOrdersPage"); }));
    EXPECT_TRUE(NavBottom::rolePages().isLoaded());
}

TEST_F(RoleLibraryTest, TheCustomersPagesPushedFromTheHomeOpenFromTheRolePages)
{
    const struct
    {
        const char *path;
        const char *className;
    } pages[] = {
        {"/HistoryPage", "vorna::HistoryPage"},
        {"/LoyaltyPage", "vorna::LoyaltyPage"},
        {"/LoyaltyHistoryPage", "vorna::LoyaltyHistoryPage"},
        {"/SupportPage", "vorna::SupportPage"},
        {"/FaqPage", "vorna::FaqPage"},
        {"/TodosPage", "vorna::TodosPage"},
        {"/ReminderPage", "vorna::ReminderPage"},
        {"/CylinderPuzzlePage", "vorna::CylinderPuzzlePage"},
        {"/TicTacToePage", "vorna::TicTacToePage"},
        {"/GamePage", "vorna::GamePage"},
        {"/InsurancePage", "vorna::InsurancePage"},
        {"/AboutPage", "vorna::AboutPage"},
        {"/CalculatorPage", "vorna::CalculatorPage"},
        {"/WatchAdsPage", "vorna::RewardVideosPage"},
        {"/DevicesPage", "vorna::DevicesPage"},
        {"/MyOrdersPage", "vorna::MyOrdersPage"},
        {"/ProfilePage", "vorna::ProfilePage"},
        {"/PhoneChangePage", "vorna::ContactChangePage"},
        {"/SettingPage", "vorna::SettingPage"},
        {"/NotificationPrefsPage", "vorna::NotificationPrefsPage"},
        {"/WhatsNewPage", "vorna::WhatsNewPage"},
        {"/DeveloperPage", "vorna::DeveloperPage"},
        {"/WatchPage", "vorna::WatchPage"},
        {"/SavedAddressesPage", "vorna::SavedAddressesPage"},
        {"/YourAddressPage", "vorna::YourAddressPage"},
        {"/MapPage", "vorna::MapPage"},
        {"/MyCreditListPage", "vorna::MyCreditListPage"},
        {"/NocPriceByLocationPage", "vorna::NocPriceByLocationPage"},
        {"/MySignaturePage", "vorna::MySignaturePage"},
        {"/NotificationPage", "vorna::NotificationPage"},
        {"/PartnerWithVornaPage", "vorna::PartnerWithVornaPage"},
        {"/LinkedPage", "vorna::LinkedPage"},
    };
    start();
    profile().setActiveUserType(UserType::customer);
    // Before the library is there, the route shows the loader's error card with Retry.
    m_app->navigator()->go(QString::fromLatin1(pages[0].path));
    auto *loader = qobject_cast<DeferredPage *>(m_app->navigator()->currentPage());
    ASSERT_TRUE(loader);
    ASSERT_TRUE(pumpUntil([loader] { return loader->failed(); }));
    auto *card = loader->placeholder()->findChild<VornaStateCard *>();
    ASSERT_TRUE(card && card->actionButton());

    placeBuiltLibrary();
    QTest::mouseClick(card->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([loader] {
        return loader->page() &&
               QByteArray(loader->page()->metaObject()->className()) == "vorna::HistoryPage";
    }));
    for (const auto &page : pages) {
        SCOPED_TRACE(page.path);
        EXPECT_TRUE(opensFromItsLibrary(QString::fromLatin1(page.path), page.className));
    }

    // The pages that take an extra get it through the loader.
    OrderV2Model order;
    order.id = QStringLiteral("o1");
    m_app->navigator()->replace(kOrderDetailRoute, order);
    EXPECT_TRUE(showsFromItsLibrary("vorna::OrderDetailPage"));
    m_app->navigator()->replace(kInvoiceRoute, order);
    EXPECT_TRUE(showsFromItsLibrary("vorna::InvoicePage"));
    m_app->navigator()->replace(kCustomerOrderbRoute, CoverageModel{});
    EXPECT_TRUE(showsFromItsLibrary("vorna::CustomerOrderbPage"));
    m_app->navigator()->replace(kEasyOrderRoute, CoverageModel{});
    EXPECT_TRUE(showsFromItsLibrary("vorna::EasyOrderPage"));
    m_app->navigator()->replace(kMyCreditAccountRoute, QStringLiteral("a1"));
    EXPECT_TRUE(showsFromItsLibrary("vorna::MyCreditAccountPage"));
}

TEST_F(RoleLibraryTest, TheAdministratorsAndTheSafetyPagesLoadOnTheirFirstUseNotAtStartUp)
{
    placeBuiltLibrary();
    placeBuiltLibrary(kAdminLibraryName);
    placeBuiltLibrary(kMediaLibraryName);
    for (const QString &name : {kAdminLibraryName, kMediaLibraryName})
        RoleLibrary::named(name).forgetForTesting();
    const LibraryInPlace adminShell(NavBottom::adminPages(), makeAdminPagesLibrary());
    start();
    runTask(preloadRouterPages());
    runTask(preloadNavBottomPages());
    EXPECT_TRUE(RoleLibrary::named(kLibraryName).isLoaded());
    EXPECT_FALSE(RoleLibrary::named(kAdminLibraryName).isLoaded()) << "a dealer never loads it";
    EXPECT_FALSE(RoleLibrary::named(kMediaLibraryName).isLoaded());

    // The dealer's till is a page of the role pages.
    EXPECT_TRUE(opensFromItsLibrary(QStringLiteral("/CounterSalePage"), "vorna::CounterSalePage"));
    // The safety page, with its video, loads its own library when first opened.
    EXPECT_TRUE(opensFromItsLibrary(kSafetyRoute.path(), "vorna::SafetyPage"));
    EXPECT_TRUE(RoleLibrary::named(kMediaLibraryName).isLoaded());
    EXPECT_FALSE(RoleLibrary::named(kAdminLibraryName).isLoaded());

    // An administrator's shell: the dashboard tab loads the administrators' library, whose
    // routes then open at once.
    profile().setActiveUserType(UserType::admin);
    openShellOn(0);
    EXPECT_TRUE(pumpUntil([&] { return showsTab("vorna::AdminDashboardPage"); }));
    EXPECT_TRUE(RoleLibrary::named(kAdminLibraryName).isLoaded());
    EXPECT_TRUE(NavBottom::adminPages().isLoaded());
    EXPECT_TRUE(opensFromItsLibrary(kAdminRoute.path(), "vorna::AdminPage"));

    m_app.reset();
    for (const QString &name : {kAdminLibraryName, kMediaLibraryName})
        RoleLibrary::named(name).forgetForTesting();
}

}  // namespace
}  // namespace vorna::test
