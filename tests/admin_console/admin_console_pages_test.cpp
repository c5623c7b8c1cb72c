// The console's pages through the real route table, holders and repository over the fake
// platform: what the administrator sees, what is sent and what is not.
#include "features/admin_console/admin_console_routes.h"
#include "features/admin_console/api/admin_console_routes.h"
#include "features/admin_console/presentation/views/admin_dashboard_page.h"
#include "features/admin_console/presentation/views/admin_live_deliveries_page.h"
#include "features/admin_console/presentation/views/admin_hub_routes.h"
#include "features/admin_console/presentation/views/admin_page.h"
#include "features/admin_console/presentation/views/admin_roster_page.h"
#include "features/admin_console/presentation/views/admin_sign_in_as_page.h"
#include "features/admin_console/presentation/views/business_detail_page.h"
#include "features/admin_console/presentation/views/requests_page.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/media_settings.h"
#include "core/frame/fit_grid.h"
#include "core/navigation/core_routes.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Both getters return the one public field, so a test changes who is looking by assigning it. The
// setters do nothing, so no page can alter the role behind the test's back.
class ConsoleRole final : public ActiveRole
{
public:
    UserType type = UserType::admin;
    UserType userType() const override { return type; }
    UserType displayUserType() const override { return type; }
    QString phoneNumber() const override { return {}; }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}
};

class AdminConsolePagesTest : public AppFixture
{
protected:
    // The window already exists when this body runs, because its member initializer comes first.
    // The session, routes and role are all in place before a test opens a page.
    AdminConsolePagesTest()
    {
        // The token expires 3600 seconds after the fixture clock's now, not the machine's. The 400
        // ms steps that type() adds to that clock stay far from the expiry.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addAdminConsoleRoutes(m_root->routes);
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
    }
    ~AdminConsolePagesTest() override
    {
        // The window goes first, while the role it was given by pointer and the base fixture's
        // server and clock still exist. Settling afterwards lets work left over from the teardown
        // run before those go too.
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Opens a location and waits until the navigator's current page is a Page. The wait's result
    // is ignored and the cast repeated, so a page that never arrives comes back as nullptr and
    // each caller must assert on it. The extra is handed to the route, as with the business id
    // "d1".
    template <typename Page> Page *open(const QString &location, std::any extra = {})
    {
        m_root->open(location, std::move(extra));
        waitUntil([this] { return qobject_cast<Page *>(m_root->navigator->currentPage()); });
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    // Counts the recorded requests whose method and path both match exactly. The query is recorded
    // apart from the path, so searches with different terms count together.
    int sent(const QByteArray &method, const QByteArray &path) const
    {
        int count = 0;
        for (const RecordedRequest &request : m_server.requests())
            count += request.method == method && request.path == path;
        return count;
    }
    static void settle() { AppRootStandIn::settle(); }
    // Types text over what the field holds, as a user does, and lets the field's pause pass.
    void type(SearchField *field, const QString &text)
    {
        // Selecting everything first makes the typed keys replace the old text. Clicking the keys
        // of an empty string would send nothing and leave the field as it was, so clearing is done
        // by one Backspace on the selection.
        field->editor()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->editor(), text);
        // The pause is measured on the test clock, so it has to be advanced by hand. Settling
        // comes after it, so that what the pause releases has run before the caller checks the
        // page.
        m_clock.advance(std::chrono::milliseconds(400));
        settle();
    }
    // The sheet on screen, not one closing.
    VornaSheet *sheet() const
    {
        // A closed sheet can still be a child of the window for a while, so each one found is
        // checked. The pointer is only borrowed, and nullptr means that no sheet is open.
        for (VornaSheet *open : m_root->window.findChildren<VornaSheet *>()) {
            if (!open->isClosed())
                return open;
        }
        return nullptr;
    }
    // Gives the titles in the order of the tiles and passes over any tile of another widget type,
    // so its length can be less than the number of tiles.
    static QStringList titles(const VornaGroupedSection *section)
    {
        QStringList found;
        for (QWidget *tile : section->tiles()) {
            if (auto *row = qobject_cast<VornaGroupedTile *>(tile))
                found << row->args().title;
        }
        return found;
    }

    // Declared before the window so that it is built earlier and destroyed later, since the
    // window's provider scope keeps only a pointer to it.
    ConsoleRole m_role;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(AdminConsolePagesTest, HubOffersEveryBuiltScreenAndSearchesTitles)
{
    // Every screen the hub names, as if every feature were built.
    using namespace admin_paths;
    for (const char *path : {kDealersList, kCustomers, kNotificationTypes, kClaims,
                             kLoyalty, kSupport, kSystemHealth, kJobs, kConfig, kEmailCampaigns, kAds,
                             kInvoices, kBrands, kNocRates, kTierRules, kRewardVideos,
                             kOAuthClients, kContentHub}) {
        m_root->routes.add(QString::fromLatin1(path),
                           [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
    }
    auto *hub = open<AdminPage>(kAdminRoute.path());
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->sections().size(), 2);
    EXPECT_EQ(hub->sections()[0]->tiles().size(), 9);
    EXPECT_EQ(hub->sections()[1]->tiles().size(), 17);
    EXPECT_FALSE(hub->noMatch()->isVisible());

    // The spaces around the word and its capitals must not matter. A section with no matching tile
    // is dropped whole, which leaves one of the two.
    type(hub->search(), QStringLiteral("  HEALTH "));
    ASSERT_EQ(hub->sections().size(), 1);
    EXPECT_EQ(titles(hub->sections()[0]), QStringList{QStringLiteral("System health")});
    EXPECT_TRUE(hub->search()->hasClearButton());

    // A query found in no title empties the hub and brings up the no-match notice.
    for (const char *query : {"zzz", "page"}) {
        type(hub->search(), QString::fromLatin1(query));
        EXPECT_TRUE(hub->sections().isEmpty()) << query;
        EXPECT_TRUE(hub->noMatch()->isVisible()) << query;
    }
    // Spaces alone count as no query, so both sections return instead of the no-match notice.
    type(hub->search(), QStringLiteral("   "));
    EXPECT_EQ(hub->sections().size(), 2);
}

TEST_F(AdminConsolePagesTest, HubLeavesOutScreensNotBuiltAndShowsNothingToOthers)
{
    auto *hub = open<AdminPage>(kAdminRoute.path());
    ASSERT_TRUE(hub);
    // Only the console's own screens have routes here.
    ASSERT_EQ(hub->sections().size(), 2);
    EXPECT_EQ(titles(hub->sections()[0]), (QStringList{QStringLiteral("Requests"), QStringLiteral("Demand hotspots"),
                                                        QStringLiteral("Sign in as")}));
    EXPECT_EQ(hub->sections()[1]->tiles().size(), 5);
    // A step stays in the tour even when it has nothing to point at: the first has no target here,
    // while the second has one.
    const std::vector<CoachTourStep> steps = hub->tourSteps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FALSE(steps[0].target());
    EXPECT_TRUE(steps[1].target());

    // The role changes before the page is opened again. For a business the hub has no sections and
    // its search field is null, so search() must be checked before use when the role can vary.
    m_role.type = UserType::business;
    auto *other = open<AdminPage>(kAdminRoute.path());
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->sections().isEmpty());
    EXPECT_FALSE(other->search());
}

TEST_F(AdminConsolePagesTest, DashboardShowsFiguresAndKeepsThemThroughAFailedReload)
{
    // The amounts are chosen to show the rounding and the change: 4567.5 is shown as Rs 4,568, and
    // 80 orders against 100 before is (80 - 100) / 100, a fall of 20%.
    m_server.on("GET", "/v2/admin/dashboard", ScriptedResponse::json(200, R"({
        "range": {"from": "2026-01-01", "to": "2026-01-30"},
        "attention": {"overdueInvoices": {"count": 3, "amount": 4567.5}},
        "orders": {"orders": 80, "previous": 100},
        "daily": [{"orders": 30}, {"orders": 50}]})"));
    auto *dashboard = open<AdminDashboardPage>(kAdminDashboardRoute.path());
    ASSERT_TRUE(dashboard);
    // The page becomes current before its figures have loaded, so the test waits for the body to
    // say "data" before reading any of them.
    ASSERT_TRUE(waitUntil([dashboard] { return dashboard->shownBody() == u"data"; }));
    EXPECT_TRUE(dashboard->chips()[2]->value());
    ASSERT_TRUE(dashboard->overdueValue());
    EXPECT_EQ(dashboard->overdueValue()->text(), u"3 · Rs 4,568");
    ASSERT_TRUE(dashboard->ordersChange());
    EXPECT_EQ(dashboard->ordersChange()->text(), u"▼ 20% vs the period before");
    // In the theme's error red.
    const QColor fall = dashboard->ordersChange()->style().color;
    EXPECT_EQ(fall, VornaTheme::of(dashboard).danger);
    EXPECT_FALSE(dashboard->staleError());
    // Every card that opens a screen is named where a screen reader reads it.
    int tappable = 0;
    for (AdminCard *card : dashboard->findChildren<AdminCard *>()) {
        if (!card->isTappable())
            continue;
        ++tappable;
        // Only direct children are searched, so an ink well belonging to a widget nested deeper in
        // the card is not mistaken for the card's own.
        const QList<VornaInkWell *> wells = card->findChildren<VornaInkWell *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(wells.size(), 1);
        EXPECT_FALSE(wells.front()->accessibleName().isEmpty());
    }
    // Without this the loop above would also pass if no card could be tapped at all.
    EXPECT_GT(tappable, 0);

    // Replaces the earlier answer, so the reload that the chip click starts gets a 500. The chosen
    // chip moves all the same, while the figures on screen remain those of the first load, with
    // the error shown beside them.
    m_server.on("GET", "/v2/admin/dashboard",
                ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"));
    QTest::mouseClick(dashboard->chips()[1], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([dashboard] { return dashboard->staleError() != nullptr; }));
    EXPECT_TRUE(dashboard->chips()[1]->value());
    EXPECT_EQ(dashboard->shownBody(), u"data");
    EXPECT_EQ(dashboard->overdueValue()->text(), u"3 · Rs 4,568");
}

// Delivered sales of Rs 2,345,679 fit half a 1280 px window at twice the text size; at 420 px
// they would be drawn below three quarters of their size there, so the key figures stand one
// under the other, each at its full size.
TEST_F(AdminConsolePagesTest, DashboardFiguresDropAColumnRatherThanShrinkFar)
{
    // The fixture's window was built with default settings, so it is dropped and another made with
    // doubled text. The new one has neither role nor routes, and both are given again before a
    // page is opened. The sign-in is not repeated.
    m_root.reset();
    m_root = std::make_unique<AppRootStandIn>(MediaSettings{.textScale = 2.0, .disableAnimations = true});
    ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
    addAdminConsoleRoutes(m_root->routes);
    m_server.on("GET", "/v2/admin/dashboard", ScriptedResponse::json(200, R"({
        "range": {"from": "2026-01-01", "to": "2026-01-30"},
        "orders": {"orders": 80, "delivered": 70, "sales": 2345678.5}})"));
    auto *dashboard = open<AdminDashboardPage>(kAdminDashboardRoute.path());
    ASSERT_TRUE(dashboard);
    ASSERT_TRUE(waitUntil([dashboard] { return dashboard->shownBody() == u"data"; }));
    // The same page is resized from wide to narrow, so the grid must work out its columns again
    // for each width and not keep those of its first layout.
    for (const auto &[width, columns] : {std::pair{1280, 2}, std::pair{420, 1}}) {
        SCOPED_TRACE(width);
        m_root->window.resize(width, 860);
        settle();
        const QList<FitGrid *> grids = dashboard->findChildren<FitGrid *>();
        ASSERT_FALSE(grids.isEmpty());
        FitGrid *figures = grids.front();
        EXPECT_EQ(figures->columnsAt(figures->width()), columns);
        const QList<KitText *> texts = figures->findChildren<KitText *>();
        // The sales figure is found by its text, 2345678.5 rounded up to 2,345,679. Finding it
        // also proves that the first grid is the one holding the key figures.
        const auto sales = std::find_if(texts.begin(), texts.end(),
                                        [](const KitText *text) { return text->text() == u"Rs 2,345,679"; });
        ASSERT_NE(sales, texts.end());
        // Only the size of the style is compared, so the colour passed in does not matter.
        EXPECT_EQ((*sales)->style().size, xlSemibold(QColor()).size) << "drawn at its full size";
    }
}

TEST(AdminDashboardTextsTest, ChangesAndDays)
{
    // With nothing in the period before there is no percentage to give, so the result is empty.
    // That differs from an unchanged figure, 100 against 100, which gives a real 0.
    EXPECT_FALSE(AdminDashboardPage::delta(5, 0));
    EXPECT_DOUBLE_EQ(*AdminDashboardPage::delta(80, 100), -20);
    EXPECT_DOUBLE_EQ(*AdminDashboardPage::delta(100, 100), 0);
}

TEST_F(AdminConsolePagesTest, ATabChosenMeanwhileKeepsItsListAndARefusedMoveSaysWhy)
{
    // The first tab's answer is held back by 300 ms and the other tab's is not, so the answer to
    // the tab left behind arrives last. If it were let in, it would put n1 in place of s1.
    m_server.onRequest("GET", "/v2/admin/area-requests", [](const RecordedRequest &request) {
        const bool fresh = request.rawQuery.contains("status=new");
        ScriptedResponse answer = ScriptedResponse::json(
            200, fresh ? R"({"items": [{"id": "n1", "area": "Naxal"}]})" : R"({"items": [{"id": "s1", "area": "Sanepa"}]})");
        if (fresh)
            answer.delay = std::chrono::milliseconds(300);
        return answer;
    });
    m_server.on("PATCH", "/v2/admin/area-requests/s1/triage",
                ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    auto *requests = open<RequestsPage>(kRequestsRoute.path());
    ASSERT_TRUE(requests);
    QTest::mouseClick(requests->tabs()[1], Qt::LeftButton);
    // The condition is never true, so this waits out its full 600 ms, twice the delay of the late
    // answer. The checks below therefore run after that answer has had time to arrive.
    waitUntil([] { return false; }, std::chrono::milliseconds(600));
    ASSERT_TRUE(requests->cubit().state().isLoaded());
    EXPECT_EQ(requests->cubit().state().value.status, u"seen");
    ASSERT_EQ(requests->cubit().state().value.items.size(), 1u);
    EXPECT_EQ(requests->cubit().state().value.items[0].id, u"s1");

    // The chosen tab holds one request, and its row has the only button on the page.
    const QList<CusButton *> buttons = requests->findChildren<CusButton *>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([requests] { return currentSnackBar(requests) != nullptr; }));
    EXPECT_EQ(sent("PATCH", "/v2/admin/area-requests/s1/triage"), 1);
    // The refused move leaves the request in the list, so it can be tried again.
    EXPECT_EQ(requests->cubit().state().value.items[0].id, u"s1");
}

TEST_F(AdminConsolePagesTest, DismissingTheReturnSendsNothing)
{
    // Both agents are stuck, but only Ram has a stuck order id, which the return needs for its
    // path. The group without agents adds no button either, so exactly one is expected.
    m_server.on("GET", "/v2/admin/roster", ScriptedResponse::json(200, R"({"groups": [
        {"dealerId": "d1", "dealerName": "Gas Ghar", "agents": [
            {"name": "Ram", "stuck": true, "stuckOrderId": "o1", "stuckOrderNumber": "V-12", "minutesStuck": 12.5},
            {"name": "Hari", "stuck": true}]}, {"dealerName": "Empty", "agents": []}]})"));
    auto *roster = open<AdminRosterPage>(kAdminRosterRoute.path());
    ASSERT_TRUE(roster);
    ASSERT_TRUE(waitUntil([roster] { return roster->cubit().state().isLoaded(); }));
    settle();
    // Only the agent whose stuck order is known can return it.
    const QList<CusButton *> buttons = roster->findChildren<CusButton *>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return sheet() != nullptr; }));
    // Closing without a value is how a sheet is dismissed; the tests that confirm pass true
    // instead.
    sheet()->closeSheet();
    settle();
    EXPECT_EQ(sent("POST", "/v2/admin/orders/o1/unassign"), 0);
}

TEST_F(AdminConsolePagesTest, ASuspensionAnsweredEmptyReloadsAndOffersReactivation)
{
    const QByteArray active = R"({"displayName": "Gas Ghar", "code": "GG1", "status": "active"})";
    const QByteArray suspended = R"({"displayName": "Gas Ghar", "code": "GG1", "status": "suspended"})";
    // The first read answers active and the second suspended, so the page can only learn of the
    // new status by reading the business again.
    m_server.onSequence("GET", "/v2/admin/dealers/d1",
                        {ScriptedResponse::json(200, active), ScriptedResponse::json(200, suspended)});
    // One customer owes 500 and the other has a balance of -200. The total due is expected to be
    // Rs 500, not 300, so a negative balance does not reduce what others owe.
    m_server.on("GET", "/v2/dealers/d1/credit-accounts",
                ScriptedResponse::json(200, R"({"items": [{"name": "A", "balance": 500}, {"balance": -200}]})"));
    m_server.on("POST", "/v2/admin/dealers/d1/suspend", ScriptedResponse::json(204, ""));
    auto *detail = open<BusinessDetailPage>(kBusinessDetailRoute.path(), QStringLiteral("d1"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(waitUntil([detail] { return detail->statusButton() != nullptr; }));
    EXPECT_EQ(detail->totalDue()->text(), u"Rs 500");
    // The task waits for an answer from its confirmation sheet, so it is launched and left running
    // while the test finds the sheet and closes it.
    launch(detail->changeStatus(true));
    ASSERT_TRUE(waitUntil([this] { return sheet() != nullptr; }));
    sheet()->closeSheet(true);
    ASSERT_TRUE(waitUntil([this] { return sent("POST", "/v2/admin/dealers/d1/suspend") == 1; }));
    // Both conditions are needed: the state is already loaded before the suspension, and it is the
    // status that tells the reloaded detail from the old one.
    ASSERT_TRUE(waitUntil([detail] {
        return detail->cubit().state().isLoaded() && !detail->cubit().state().value.detail.isActive();
    }));
    settle();
    ASSERT_TRUE(detail->statusButton());
    EXPECT_EQ(detail->statusButton()->args().label, u"Reactivate business");
    // An answer with no body is a success here, so no message may appear.
    EXPECT_FALSE(currentSnackBar(detail));
}

TEST_F(AdminConsolePagesTest, SignInAsSearchesFromTwoCharactersAndStartsOnce)
{
    m_server.on("GET", "/v2/admin/users/search", ScriptedResponse::json(200, R"({"items": [
        {"id": "u1", "name": "", "phone": "9800000001",
         "memberships": [{"dealerName": "Gas Ghar", "role": "owner"}, {"dealerName": "Jyoti", "role": "delivery"}]},
        {"id": "u2", "name": "Admin", "isAdmin": true}]})"));
    m_server.on("POST", "/v2/admin/impersonate", ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    // The answer is held until releaseHeld(), which keeps the start in progress long enough to try
    // a second one.
    m_server.hold("POST", "/v2/admin/impersonate");
    auto *page = open<AdminSignInAsPage>(kAdminSignInAsRoute.path());
    ASSERT_TRUE(page);
    // Trimmed, this is a single character, so no search is sent and no rows are shown.
    type(page->search(), QStringLiteral(" a "));
    EXPECT_EQ(sent("GET", "/v2/admin/users/search"), 0);
    EXPECT_TRUE(page->rows().isEmpty());

    type(page->search(), QStringLiteral("98"));
    ASSERT_TRUE(waitUntil([page] { return page->rows().size() == 2; }));
    EXPECT_EQ(sent("GET", "/v2/admin/users/search"), 1);
    // Each membership is written as role and dealer, joined by commas, with "delivery" shown as
    // Agent. An administrator is shown as Admin and cannot be chosen.
    EXPECT_EQ(AdminSignInAsPage::roleText(page, page->results()[0]), u"Owner · Gas Ghar, Agent · Jyoti");
    EXPECT_EQ(AdminSignInAsPage::roleText(page, page->results()[1]), u"Admin");
    EXPECT_FALSE(AdminSignInAsPage::canChoose(page->results()[1]));

    launch(page->choose(page->results()[0]));
    ASSERT_TRUE(waitUntil([this] { return sheet() != nullptr; }));
    sheet()->closeSheet(true);
    ASSERT_TRUE(waitUntil([page] { return page->isStarting(); }));
    // A second confirmation while the first start runs sends nothing.
    launch(page->choose(page->results()[0]));
    settle();
    EXPECT_FALSE(sheet() && !sheet()->isClosed());
    // Only now does the 403 arrive. Its message marks the end of the first start, so the count
    // that follows covers both attempts.
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([page] { return currentSnackBar(page) != nullptr; }));
    EXPECT_EQ(sent("POST", "/v2/admin/impersonate"), 1);
}

TEST_F(AdminConsolePagesTest, PlatformSwitchReadsOnAndGoesBackWhenRefused)
{
    m_server.on("GET", "/v2/admin/tracks", ScriptedResponse::json(200, R"({"items": []})"));
    // The config says nothing about tracking, and the switch must read that as on.
    m_server.on("GET", "/v2/admin/config", ScriptedResponse::json(200, R"({"billing": {}})"));
    m_server.on("PATCH", "/v2/admin/config", ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    m_server.hold("PATCH", "/v2/admin/config");
    auto *live = open<AdminLiveDeliveriesPage>(kAdminLiveDeliveriesRoute.path());
    ASSERT_TRUE(live);
    PlatformTrackingSwitch *platform = live->platformSwitch();
    // The value is empty until the config has been read, so it is dereferenced only after this
    // wait.
    ASSERT_TRUE(waitUntil([platform] { return platform->value().has_value(); }));
    EXPECT_TRUE(*platform->value());
    EXPECT_TRUE(platform->isVisible());

    // With the answer held, the switch already shows the new value but is disabled, so it cannot
    // be changed again before the first change is settled. The refusal then restores the old value
    // and enables it.
    launch(platform->set(false));
    settle();
    EXPECT_FALSE(*platform->value());
    EXPECT_TRUE(platform->toggle()->disabled());
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([platform] { return !platform->isBusy(); }));
    EXPECT_TRUE(*platform->value());
    EXPECT_FALSE(platform->toggle()->disabled());
    EXPECT_TRUE(currentSnackBar(live));
}

}  // namespace
}  // namespace vorna::test
