// The monitoring pages through their real routes, holders and repositories against the fake
// platform, and the pages of other features that open them.
#include "features/admin/api/admin_platform_routes.h"
#include "features/admin/api/admin_routes.h"
#include "features/admin/presentation/widgets/admin_access_card.h"
#include "features/admin/presentation/widgets/admin_audit_link.h"
#include "features/admin_console/admin_console_routes.h"
#include "features/admin_console/presentation/views/admin_page.h"
#include "features/admin_monitor/admin_monitor_routes.h"
#include "features/admin_monitor/api/admin_monitor_routes.h"
#include "features/admin_monitor/presentation/views/admin_invoices_page.h"
#include "features/admin_monitor/presentation/views/admin_oauth_clients_page.h"
#include "features/admin_monitor/presentation/views/admin_system_health_page.h"
#include "features/admin_monitor/presentation/views/audit_log_page_view.h"
#include "features/admin_monitor/presentation/views/widget/audit_log_row_delegate.h"
#include "features/admin_monitor/presentation/views/widget/health_card.h"
#include "features/devices/api/devices_routes.h"
#include "features/devices/devices_routes.h"
#include "features/devices/presentation/ai_integrations_page.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/notifications/notification_opener.h"
#include "core/notifications/opener_identity.h"
#include "core/notifications/notification_target.h"
#include "core/user_type/active_role.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/network/api_service_v2.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QTest>

namespace vorna::test {
namespace {

// Drives the monitoring pages the way the app does: a test scripts answers on m_server, opens a
// route by its path and reads whatever page the navigator then has on top. Scripting comes before
// opening, because a page may ask for its data as soon as it is built. The signed-in session and
// the root with its routes are made anew for each test.
class AdminMonitorTest : public AppFixture
{
protected:
    AdminMonitorTest()
    {
        // The expiry is one hour past m_clock, the fixture's own clock, so the token is unexpired
        // by the time the tests run on, whatever the real date is.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addAdminMonitorRoutes(m_root->routes);
        // The call is static, so the cache is not tied to this test's objects. Without clearing
        // it, an answer kept by an earlier test could be served here in place of the scripted one.
        ApiServiceV2::clearMemoryCache();
    }
    ~AdminMonitorTest() override
    {
        // Reset in the destructor body, not left to member destruction, so that settle() runs
        // after the root is gone while the members of the base fixture still exist.
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Waits until the page on top has the type asked for, which says nothing about its data; tests
    // wait for that on their own. If the page never comes, the result is null, so check it before
    // use.
    template <typename Page> Page *open(const QString &location)
    {
        m_root->open(location);
        waitUntil([this] { return page<Page>() != nullptr; });
        return page<Page>();
    }
    template <typename Page> Page *page() const
    {
        // The cast yields null both for another page type and for no page at all, which lets this
        // serve directly as a condition to poll.
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    QString snackText() const
    {
        // Searches from the page now on top. No snack gives an empty string, so a comparison with
        // the expected words simply fails and can be polled until the snack appears.
        const SnackPanel *snack = currentSnackBar(m_root->navigator->currentPage());
        return snack ? snack->message() : QString();
    }
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            // The path is compared whole and the query is held apart in rawQuery, so page 1 and
            // page 2 of a list are both found under one path, in the order of m_server.requests().
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }
    // Every text the page shows: its kit texts and its labels.
    static QStringList shownTexts(const QWidget *page)
    {
        QStringList texts;
        // findChildren walks the whole subtree and does not look at visibility, so a secret
        // sitting in a hidden text would be found too.
        for (const KitText *text : page->findChildren<KitText *>())
            texts << text->text();
        for (const QLabel *label : page->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    }
    // Does not wait: with no sheet open it returns false at once. Callers therefore wait for the
    // sheet first and assert the result.
    static bool answerYes()
    {
        auto *sheet = openSheet<DailogueYesNoBottomSheet>();
        if (!sheet)
            return false;
        QTest::mouseClick(sheet->yesButton(), Qt::LeftButton);
        return true;
    }

    // The initializer runs before the constructor body, which already needs m_root->routes to
    // register the pages.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

// A fixed administrator for the hub: both the real and the displayed type are admin, and the
// setters do nothing, so the role cannot change during the test.
class MonitorAdminRole final : public ActiveRole
{
public:
    UserType userType() const override { return UserType::admin; }
    UserType displayUserType() const override { return UserType::admin; }
    QString phoneNumber() const override { return {}; }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}
};

// Finds the tiles by their visible titles and calls their onTap, then judges by the type of the
// page that ends up on top. A renamed tile fails at the lookup, a wrong target at the wait.
TEST_F(AdminMonitorTest, TheHubsTilesOpenHealthInvoicesAndRegistrations)
{
    MonitorAdminRole role;
    ProviderScope::of(&m_root->window).provide<ActiveRole>(&role);
    addAdminConsoleRoutes(m_root->routes);
    // Empty answers are enough here, as the test checks which page opens and not what it shows.
    m_server.on("GET", "/v2/admin/system-health", ScriptedResponse::json(200, "{}"));
    m_server.on("GET", "/v2/admin/invoices", ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("GET", "/v2/admin/oauth-clients", ScriptedResponse::json(200, "{}"));
    struct Case {
        const char *title;
        // The lambdas return the cast pointer as a bool, so a missing page or one of another type
        // both count as not opened.
        std::function<bool(QWidget *)> opened;
    };
    const Case cases[] = {
        {"System health", [](QWidget *p) { return qobject_cast<AdminSystemHealthPage *>(p); }},
        {"Invoices", [](QWidget *p) { return qobject_cast<AdminInvoicesPage *>(p); }},
        {"AI app registrations",
         [](QWidget *p) { return qobject_cast<AdminOAuthClientsPage *>(p); }},
    };
    for (const Case &c : cases) {
        // The tap of the previous round left another page on top, so the hub is opened again and
        // its tiles are looked up afresh.
        auto *hub = open<AdminPage>(kAdminRoute.path());
        ASSERT_TRUE(hub) << c.title;
        VornaGroupedTile *tile = nullptr;
        for (VornaGroupedSection *section : hub->sections()) {
            for (QWidget *row : section->tiles()) {
                // Rows are plain widgets and need not be tiles, hence the cast and the null check
                // before the title is read.
                auto *candidate = qobject_cast<VornaGroupedTile *>(row);
                if (candidate && candidate->args().title == QString::fromUtf8(c.title))
                    tile = candidate;
            }
        }
        ASSERT_TRUE(tile) << c.title;
        tile->args().onTap();
        EXPECT_TRUE(waitUntil([&] { return c.opened(m_root->navigator->currentPage()); }))
            << c.title;
    }
}

// Sends a push through the notification opener. The identity and the push both name the admin
// audience, so the two agree when the target is resolved.
TEST_F(AdminMonitorTest, AHealthNotificationOpensTheHealthPage)
{
    OpenerIdentity identity;
    identity.current = [] { return NotificationAudience::admin; };
    ProviderScope::of(&m_root->window).provide<OpenerIdentity>(&identity);
    m_server.on("GET", "/v2/admin/system-health", ScriptedResponse::json(200, "{}"));
    // Starts on a location other than the health page, so finding that page at the end shows that
    // the notification led there.
    m_root->open(QStringLiteral("/ProbePage"));
    runTask(openNotification(m_root->navigator->currentPage(),
                             NotificationTarget::fromPush({{"notificationType", "AdminSmsCreditLow"},
                                                           {"audience", "admin"}})));
    EXPECT_TRUE(waitUntil([this] { return page<AdminSystemHealthPage>() != nullptr; }));
}

// Three clients out of a total of four, with more to load. c1 carries two secrets that must not
// reach the screen. c2 and the one connection have blank names, to bring out the fallback titles.
// c2 sits in the middle, so removing it also tests that c1 and c3 keep their order.
const char *const kClientsFirst = R"({"items": [
  {"id": "c1", "clientId": "vor_mcp_aaaa", "clientName": "Claude", "clientSecret": "s3cr3t-value",
   "registrationAccessToken": "reg-t0ken-value", "redirectUris": ["https://claude.ai/cb"]},
  {"id": "c2", "clientId": "vor_mcp_bbbb", "clientName": ""},
  {"id": "c3", "clientId": "vor_mcp_cccc", "clientName": "ChatGPT"}],
 "connections": [{"clientName": "", "users": 4}], "total": 4, "hasMore": true})";

// Sets a delete against a slower page load. The load more starts first, the delete of c2 finishes
// meanwhile, and then page 2 arrives with data from before the deletion. That late answer must add
// c4 without bringing back c2 or the old total.
TEST_F(AdminMonitorTest, ADeleteDuringALoadMoreStaysDoneAndNoSecretIsShownOrKept)
{
    m_server.onRequest("GET", "/v2/admin/oauth-clients", [](const RecordedRequest &request) {
        // Both pages share one path, so the query decides which answer is given.
        if (request.rawQuery.contains("page=2")) {
            // Read before the deletion below: it still lists c2 and counts four.
            ScriptedResponse later = ScriptedResponse::json(200, R"({"items": [
              {"id": "c2", "clientId": "vor_mcp_bbbb"}, {"id": "c4", "clientId": "vor_mcp_dddd"}],
              "total": 4, "hasMore": false})");
            // 1500 ms against 100 ms for the delete sets the order of the two answers. Opening and
            // confirming the sheet must fit in between as well, so shortening this delay can make
            // the loadingMore check after the delete fail.
            later.delay = std::chrono::milliseconds(1500);
            return later;
        }
        return ScriptedResponse::json(200, kClientsFirst);
    });
    ScriptedResponse removed = ScriptedResponse::json(204, {});
    removed.delay = std::chrono::milliseconds(100);
    m_server.on("DELETE", "/v2/admin/oauth-clients/c2", removed);
    auto *clients = open<AdminOAuthClientsPage>(kAdminOAuthClientsRoute.path());
    ASSERT_TRUE(clients);
    ASSERT_TRUE(waitUntil([clients] { return clients->cubit().state().isLoaded(); }));
    // The title takes the server's total of 4, not the 3 rows loaded so far.
    EXPECT_EQ(clients->registeredTitle()->text(), u"Registered apps (4)");
    const QStringList texts = shownTexts(clients);
    EXPECT_TRUE(texts.contains(u"AI app"));
    EXPECT_TRUE(texts.contains(u"Unnamed app"));
    // Of the redirect address just the host is shown, without scheme or path.
    EXPECT_TRUE(texts.contains(u"Returns to claude.ai"));
    EXPECT_TRUE(texts.contains(u"vor_mcp_aaaa"));

    ASSERT_TRUE(clients->loadMoreButton());
    clients->loadMoreButton()->tap();
    // Checked without waiting: the tap itself must set the flag, before control returns to the
    // event loop.
    ASSERT_TRUE(clients->cubit().state().loadingMore);
    // Delete c2 while the next page is on its way; a second press meanwhile sends nothing.
    clients->deleteButtons()[1]->tap();
    ASSERT_TRUE(waitUntil([] { return openSheet<DailogueYesNoBottomSheet>() != nullptr; }));
    ASSERT_TRUE(answerYes());
    // The id stays in deleting until the server has answered. The 100 ms delay leaves time for the
    // poll to see it there.
    ASSERT_TRUE(waitUntil([clients] { return clients->cubit().state().deleting.contains("c2"); }));
    // The buttons follow the order of the clients, so index 1 is c2 as long as its row is still
    // listed.
    EXPECT_FALSE(clients->deleteButtons()[1]->isEnabled());
    ASSERT_TRUE(waitUntil([clients] { return clients->cubit().state().deleting.isEmpty(); }));
    EXPECT_EQ(snackText(), u"Registration deleted");
    // Proves that page 2 is still on its way after the delete has finished. Without this check the
    // test could pass with the answers in the easier order.
    ASSERT_TRUE(clients->cubit().state().loadingMore);
    // The total is counted down locally, 4 - 1 = 3, with no new read of the list.
    EXPECT_EQ(clients->registeredTitle()->text(), u"Registered apps (3)");
    ASSERT_TRUE(waitUntil([clients] { return !clients->cubit().state().loadingMore; }));

    QStringList ids;
    for (const AdminOAuthClientModel &client : clients->cubit().state().clients)
        ids << client.id;
    // From the late page c2 is dropped and c4 is appended after c1 and c3. Its total of 4 still
    // counts c2, so the title must stay at 3 as well.
    EXPECT_EQ(ids, (QStringList{"c1", "c3", "c4"}));
    EXPECT_EQ(clients->registeredTitle()->text(), u"Registered apps (3)");
    EXPECT_EQ(requestsTo("DELETE", "/v2/admin/oauth-clients/c2").size(), 1);
    for (const QString &text : shownTexts(clients)) {
        EXPECT_FALSE(text.contains(u"s3cr3t")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"reg-t0ken")) << text.toStdString();
    }
    // Read again on opening: nothing of the answer was kept to answer from.
    m_root->navigator->pop();
    // Counted after the page is closed, so the wait below looks for exactly one further read,
    // however many came before.
    const qsizetype reads = requestsTo("GET", "/v2/admin/oauth-clients").size();
    open<AdminOAuthClientsPage>(kAdminOAuthClientsRoute.path());
    EXPECT_TRUE(waitUntil([&] {
        return requestsTo("GET", "/v2/admin/oauth-clients").size() == reads + 1;
    }));
}

// Fails a load more with a 500 and then a delete with a 403. After both, the three rows and the
// total of 4 must stand as they were.
TEST_F(AdminMonitorTest, AFailedDeleteOrLoadMoreKeepsTheListAndSaysSo)
{
    m_server.on("GET", "/v2/admin/oauth-clients", ScriptedResponse::json(200, kClientsFirst));
    auto *clients = open<AdminOAuthClientsPage>(kAdminOAuthClientsRoute.path());
    ASSERT_TRUE(waitUntil([clients] { return clients->cubit().state().isLoaded(); }));
    // Replaces the scripted answer after the first page has loaded, so the failure strikes the
    // load more and not the opening.
    m_server.on("GET", "/v2/admin/oauth-clients", ScriptedResponse::json(500, "{}"));
    clients->loadMoreButton()->tap();
    ASSERT_TRUE(waitUntil([this] { return snackText() == u"Couldn't load more. Try again."; }));
    EXPECT_EQ(clients->cubit().state().clients.size(), 3u);
    // The button has to survive the failure, or there would be no way to try again from the page.
    EXPECT_TRUE(clients->loadMoreButton());

    m_server.on("DELETE", "/v2/admin/oauth-clients/c1",
                ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    clients->deleteButtons()[0]->tap();
    ASSERT_TRUE(waitUntil([] { return openSheet<DailogueYesNoBottomSheet>() != nullptr; }));
    ASSERT_TRUE(answerYes());
    // The request has to be seen first: deleting is also empty before the delete begins, so the
    // next wait alone could pass too early.
    ASSERT_TRUE(waitUntil([this] { return requestsTo("DELETE", "/v2/admin/oauth-clients/c1").size() == 1; }));
    ASSERT_TRUE(waitUntil([clients] { return clients->cubit().state().deleting.isEmpty(); }));
    EXPECT_EQ(clients->cubit().state().clients.size(), 3u);
    EXPECT_EQ(clients->registeredTitle()->text(), u"Registered apps (4)");
}

// Crosses from the devices feature into this one. The button's onPressed is called directly, so
// the test covers its presence for this user and where it leads, not the mouse handling.
TEST_F(AdminMonitorTest, TheAiAppsPageOfAnAdministratorOpensTheRegistrations)
{
    addDevicesRoutes(m_root->routes);
    m_server.on("GET", "/v2/admin/oauth-clients", ScriptedResponse::json(200, kClientsFirst));
    auto *ai = open<AiIntegrationsPage>(kAiIntegrationsRoute.path());
    ASSERT_TRUE(ai);
    ASSERT_TRUE(ai->adminButton());
    ai->adminButton()->args().onPressed();
    EXPECT_TRUE(waitUntil([this] { return page<AdminOAuthClientsPage>() != nullptr; }));
}

// A connected database, SMS credit of 640 under the threshold of 1000, and two e-mail failures in
// a row with no flag raised for them. The noc section is empty and the single job reports nothing
// wrong.
const char *const kHealthFine = R"({"checkedAt": "2026-01-15T09:22:00Z",
 "server": {"uptimeSeconds": 3700, "database": "connected"},
 "sms": {"configured": true, "credits": 640, "creditThreshold": 1000, "creditLow": true},
 "email": {"configured": true, "consecutiveFailures": 2, "lastError": "SMTP 421"},
 "noc": {}, "jobs": [{"job": "invoices"}]})";

// Reads the cards by position, so the order of the sections on the page is part of what is tested:
// 0 is the server, 1 SMS, 2 e-mail and 4 the jobs.
TEST_F(AdminMonitorTest, HealthShowsUptimeCountsLowCreditAndOpensItsTwoPages)
{
    m_server.on("GET", "/v2/admin/system-health", ScriptedResponse::json(200, kHealthFine));
    auto *health = open<AdminSystemHealthPage>(kAdminSystemHealthRoute.path());
    ASSERT_TRUE(health);
    ASSERT_TRUE(waitUntil([health] { return health->cards().size() == 6; }));
    // The low SMS credit is the one problem counted. The e-mail card asks for a check too but does
    // not add to this number.
    EXPECT_EQ(health->bannerText()->text(), u"1 need attention");
    const std::vector<HealthCard *> &cards = health->cards();
    // 3700 s is one hour of 3600 s and 100 s more, which is one full minute; the remaining 40 s
    // are dropped.
    EXPECT_EQ(cards[0]->lineTexts()[0]->text(), u"Running for 1h 1m");
    EXPECT_EQ(cards[0]->pill()->text(), u"OK");
    EXPECT_EQ(cards[1]->lineTexts()[0]->text(), u"640 credits left · alert below 1000");
    EXPECT_EQ(cards[1]->pill()->text(), u"Check");
    // Failures in a row while the flag is off: Check with the detail, no problem counted.
    EXPECT_EQ(cards[2]->pill()->text(), u"Check");
    EXPECT_EQ(cards[2]->detailText()->text(), u"2 failed in a row: SMTP 421");
    EXPECT_EQ(cards[4]->lineTexts()[0]->text(), u"All 1 ran on schedule");
    EXPECT_FALSE(cards[5]->pill());

    // A refresh keeps the snapshot until the new one; then the tasks' card opens its page.
    m_server.on("GET", "/v2/admin/system-health",
                ScriptedResponse::json(200, R"({"server": {"database": "connected"}})"));
    // launch() starts the reload without waiting for it, so the two checks below run before the
    // new answer is in. They would fail if a refresh fell back to the loading view.
    launch(health->cubit().reload(true));
    EXPECT_EQ(health->cubit().state().status, SystemHealthState::Status::loaded);
    EXPECT_FALSE(health->stateView()->isLoading());
    // This answer holds the server section alone, yet the banner must count two problems, so
    // sections left out do not all pass for healthy. The pointer is tested before use in case no
    // banner is shown while polling.
    ASSERT_TRUE(waitUntil([health] { return health->bannerText() &&
                                            health->bannerText()->text() == u"2 need attention"; }));
    // A bare widget with a name stands for the jobs page, so the last check depends on the route
    // being opened and on nothing that page would load.
    m_root->routes.add(kAdminJobsRoute, [](QWidget *parent) {
        auto *jobs = new QWidget(parent);
        jobs->setObjectName(QStringLiteral("jobs"));
        return jobs;
    });
    health->cards()[4]->tap();
    EXPECT_TRUE(waitUntil([this] {
        QWidget *shown = m_root->navigator->currentPage();
        return shown && shown->objectName() == u"jobs";
    }));
}

// Units below the two shown are cut off, not rounded. 90061 s is one day, one hour, one minute and
// one second and reads 1d 1h; 59 s is less than a minute and reads 0m, the same as zero.
TEST(SystemHealthUptimeTest, ReadsInTheLargestTwoUnits)
{
    EXPECT_EQ(AdminSystemHealthPage::uptimeText(90061), u"1d 1h");
    EXPECT_EQ(AdminSystemHealthPage::uptimeText(3700), u"1h 1m");
    EXPECT_EQ(AdminSystemHealthPage::uptimeText(59), u"0m");
    EXPECT_EQ(AdminSystemHealthPage::uptimeText(0), u"0m");
}

// Nepal is 5:45 ahead of UTC, so an entry at 18:30 UTC on the 16th falls at 00:15 on the 17th.
// Showing the UTC day would give the wrong date here.
TEST_F(AdminMonitorTest, TheAuditLogShowsNepalDaysADashWithoutATimeAndFillsItsWindow)
{
    m_server.onRequest("GET", "/v2/admin/audit-log", [](const RecordedRequest &request) {
        // Page 2 carries no hasMore, unlike page 1, which says true.
        if (request.rawQuery.contains("page=2"))
            return ScriptedResponse::json(200, R"({"items": [{"action": "older"}], "page": 2})");
        return ScriptedResponse::json(200, R"({"items": [
          {"action": "dealer.suspend", "actorRole": "admin", "entityType": "dealer",
           "at": "2026-12-16T18:30:00Z", "outcome": "denied"},
          {"action": "config.update", "actorRole": "admin", "entityType": "config"}],
          "page": 1, "hasMore": true})");
    });
    auto *log = open<AuditLogPageView>(kAuditLogRoute.path());
    ASSERT_TRUE(log);
    // Two entries do not fill the window: the next page follows without a scroll.
    ASSERT_TRUE(waitUntil([log] { return log->rows().rowCount() == 3; }));
    EXPECT_EQ(AuditLogRowDelegate::dayText(log->rows().at(0)), u"2026-12-17");
    // The second entry has no "at" field, so a dash stands in place of a made-up day.
    EXPECT_EQ(AuditLogRowDelegate::dayText(log->rows().at(1)), u"—");
    EXPECT_EQ(requestsTo("GET", "/v2/admin/audit-log").size(), 2);
    // Index 1 is the second read in order, the one the page sent by itself to fill the window.
    EXPECT_TRUE(requestsTo("GET", "/v2/admin/audit-log")[1].rawQuery.contains("page=2&limit=20"));
}

TEST_F(AdminMonitorTest, TheAdminAccessCardOpensTheAuditLog)
{
    m_server.on("GET", "/v2/admin/audit-log", ScriptedResponse::json(200, R"({"items": []})"));
    // The navigator is the card's parent and deletes it along with itself, so the test does not
    // have to.
    auto *card = new AdminAccessCard(m_root->navigator);
    card->show();
    card->auditLink()->tap();
    auto *log = page<AuditLogPageView>();
    // The lambda assigns log as it polls, so the pointer used below is the page that ended the
    // wait.
    ASSERT_TRUE(waitUntil([&] { return (log = page<AuditLogPageView>()) != nullptr; }));
    // An empty list must end in the empty view, so the wait also covers the time the page is still
    // loading.
    EXPECT_TRUE(waitUntil([log] { return log->showsEmpty(); }));
}

// i1 has 500 left to pay and i2 has 800.5. i3 is paid in full, 1500 of 1500, though its state is
// still issued, which separates a rule based on the amounts from one based on the state alone.
const char *const kInvoices = R"({"items": [
  {"_id": "i1", "invoiceNumber": "INV-1", "billingPeriod": "November 2026", "state": "issued",
   "summary": {"amountDue": 1500}, "paidAmount": 1000},
  {"_id": "i2", "invoiceNumber": "INV-2", "state": "partially_paid",
   "summary": {"amountDue": 900.5}, "paidAmount": 100},
  {"_id": "i3", "invoiceNumber": "INV-3", "state": "issued", "summary": {"amountDue": 1500},
   "paidAmount": 1500}], "hasMore": false})";

// Follows one payment through: the sheet asks, Yes posts, the button is busy, the list is read
// again and that read fails. The write has succeeded by then, so the snack must report it even
// though the list ends in error.
TEST_F(AdminMonitorTest, MarkPaidAsksWithTheNumberAndAmountsThenPostsAndSaysSoIfTheReloadFails)
{
    m_server.on("GET", "/v2/admin/invoices", ScriptedResponse::json(200, kInvoices));
    auto *invoices = open<AdminInvoicesPage>(kAdminInvoicesRoute.path());
    ASSERT_TRUE(invoices);
    ASSERT_TRUE(waitUntil([invoices] { return invoices->markPaidButton("i1") != nullptr; }));
    EXPECT_TRUE(invoices->markPaidButton("i2"));
    // Nothing is left to pay on i3, so it offers no button in spite of its issued state.
    EXPECT_FALSE(invoices->markPaidButton("i3"));
    EXPECT_EQ(invoices->cardTexts("i1"),
              (QStringList{"INV-1", "Unpaid", "November 2026",
                           "Amount due: NPR 1500 • Paid: NPR 1000"}));
    EXPECT_TRUE(requestsTo("GET", "/v2/admin/invoices")[0].rawQuery.contains("limit=50"));

    ScriptedResponse marked = ScriptedResponse::json(200, "{}");
    // The delay keeps i1 in marking long enough for the poll to see it and for the busy buttons to
    // be checked.
    marked.delay = std::chrono::milliseconds(150);
    m_server.on("POST", "/v2/admin/invoices/i1/mark-paid", marked);
    QTest::mouseClick(invoices->markPaidButton("i1"), Qt::LeftButton);
    DailogueYesNoBottomSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet<DailogueYesNoBottomSheet>()) != nullptr; }));
    EXPECT_EQ(sheet->args().title, u"Mark invoice INV-1 as paid?");
    EXPECT_EQ(sheet->args().message, u"Amount due: NPR 1500 • Paid: NPR 1000");
    // Opening the sheet must not send anything; the post waits for Yes.
    EXPECT_TRUE(requestsTo("POST", "/v2/admin/invoices/i1/mark-paid").isEmpty());
    // The reload after the write fails.
    m_server.on("GET", "/v2/admin/invoices", ScriptedResponse::json(500, "{}"));
    QTest::mouseClick(sheet->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([invoices] { return invoices->cubit().state().marking.contains("i1"); }));
    // Busy is held per invoice, so i2 stays free while i1 is being marked.
    EXPECT_TRUE(invoices->markPaidButton("i1")->args().busy);
    EXPECT_FALSE(invoices->markPaidButton("i2")->args().busy);
    // The post is answered with 200, so this error can only come from the reload after it.
    ASSERT_TRUE(waitUntil([invoices] {
        return invoices->cubit().state().status == AdminInvoicesState::Status::error;
    }));
    ASSERT_TRUE(waitUntil([this] { return snackText() == u"Invoice INV-1 marked paid"; }));
    const QList<RecordedRequest> posts = requestsTo("POST", "/v2/admin/invoices/i1/mark-paid");
    ASSERT_EQ(posts.size(), 1);
    // The body is an empty JSON object, not an empty body.
    EXPECT_EQ(posts[0].body, "{}");
    EXPECT_TRUE(invoices->stateView()->error().has_value());
}

// The second page repeats i2, as happens when the list shifts between two reads. Rows are matched
// by id, so 2 + 2 rows with one repeated make 3.
TEST_F(AdminMonitorTest, InvoicesPageOnUntilTheServerSaysThereAreNoMore)
{
    m_server.onRequest("GET", "/v2/admin/invoices", [](const RecordedRequest &request) {
        if (request.rawQuery.contains("page=2"))
            return ScriptedResponse::json(200, R"({"items": [
              {"_id": "i2", "invoiceNumber": "INV-2"}, {"_id": "i9", "invoiceNumber": "INV-9"}],
              "hasMore": false})");
        return ScriptedResponse::json(200, R"({"items": [
          {"_id": "i1", "invoiceNumber": "INV-1"}, {"_id": "i2", "invoiceNumber": "INV-2"}],
          "hasMore": true})");
    });
    auto *invoices = open<AdminInvoicesPage>(kAdminInvoicesRoute.path());
    // The button appears once the first page is in and has said hasMore, so its presence doubles
    // as the sign that loading is over.
    ASSERT_TRUE(waitUntil([invoices] { return invoices->loadMoreButton() != nullptr; }));
    invoices->loadMoreButton()->tap();
    ASSERT_TRUE(waitUntil([invoices] { return invoices->cubit().state().invoices.size() == 3; }));
    // hasMore is false on page 2, and that takes the button away.
    EXPECT_FALSE(invoices->loadMoreButton());
    EXPECT_EQ(invoices->cubit().state().invoices[2].id, u"i9");
}

}  // namespace
}  // namespace vorna::test
