// The console's pages with fixture data, answered by an in-process stand-in of the platform's
// server: the dashboard, the hub, the area requests, the roster, a business summary, the
// stock, the service areas, sign-in-as, the partnership leads and the demand hotspots.
#include "features/admin_console/admin_console_routes.h"
#include "features/admin_console/api/admin_console_routes.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/user_type/active_role.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <QVBoxLayout>

#include <map>

namespace vorna::render {

namespace {

// The two raw literals join into one JSON text, the second continuing the "daily" array that the
// first leaves open, so neither parses alone. The four weekly fees add up to the "earned" total:
// 14000 + 17500 + 15200 + 17510 = 64210. Keep that sum when changing a week.
constexpr char kPreviewDashboard[] = R"({
    "range": {"from": "2026-01-01", "to": "2026-01-30", "days": 30},
    "attention": {"openAreaRequests": 4, "unassignedOrders": 2, "lateOrders": 1,
                  "overdueInvoices": {"count": 3, "amount": 4567.5}, "merchantsNotLive": 5,
                  "supportWaiting": 7},
    "orders": {"orders": 1280, "delivered": 1201, "sales": 2345678.5, "previous": 1100},
    "fees": {"earned": 64210, "previous": 70500, "weekly": [
        {"weekStart": "2026-01-05", "fees": 14000}, {"weekStart": "2026-01-12", "fees": 17500},
        {"weekStart": "2026-01-19", "fees": 15200}, {"weekStart": "2026-01-26", "fees": 17510}]},
    "people": {"customers": 15890, "newCustomers": 312, "merchantsActive": 48, "merchantsTotal": 53},
    "demand": {"waitingCustomers": 96, "topAreas": [
        {"label": "Budhanilkantha, Kathmandu", "waiting": 31}, {"label": "", "waiting": 12},
        {"label": "Lakeside, Pokhara with a name long enough to be cut", "waiting": 9}]},
    "daily": [)"
    R"({"orders": 31, "fees": 1500, "newCustomers": 9}, {"orders": 44, "fees": 2100, "newCustomers": 12},
        {"orders": 39, "fees": 1900, "newCustomers": 8}, {"orders": 52, "fees": 2600, "newCustomers": 15},
        {"orders": 47, "fees": 2300, "newCustomers": 11}, {"orders": 58, "fees": 2900, "newCustomers": 14},
        {"orders": 41, "fees": 2000, "newCustomers": 10}]})";

// One request for each of three coverage values, with fewer optional fields from row to row: the
// second has no contact name or date, the third no phone either.
constexpr char kPreviewRequests[] = R"({"items": [
    {"id": "r1", "area": "Budhanilkantha, Kathmandu", "contactName": "Sita Sharma",
     "contactPhone": "9801234567", "coverage": "no_dealer", "createdAt": "2026-01-15T09:22:00Z"},
    {"id": "r2", "area": "Bharatpur", "contactPhone": "9812345678", "coverage": "blocked_dealer"},
    {"id": "r3", "area": "Lalitpur", "coverage": "covered"}]})";

// The first group holds an agent stuck for 47 minutes with the order's id and number, one on duty,
// and one with a name alone, so that a row without any flag is drawn too.
constexpr char kPreviewRoster[] = R"({"groups": [
    {"dealerId": "d1", "dealerName": "Gas Ghar Baneshwor", "agents": [
        {"name": "Ram Bahadur", "stuck": true, "stuckOrderId": "o1", "stuckOrderNumber": "V-1042",
         "minutesStuck": 47},
        {"name": "Hari Prasad", "onDuty": true}, {"name": "Shyam"}]},
    {"dealerId": "d2", "dealerName": "Jyoti Gas", "agents": [{"name": "Gita", "onDuty": true}]}]})";

// The dealer ids d1 and d2 carry the same names here as in the roster, the service areas and the
// tracks; rename a dealer in all of them together.
constexpr char kPreviewStock[] = R"({"items": [
    {"dealerId": "d1", "dealerName": "Gas Ghar Baneshwor", "brandName": "Prima",
     "full": 42, "empty": 17, "unreturned": 11},
    {"dealerId": "d2", "dealerName": "Jyoti Gas", "brandName": "Nepal Gas", "full": 8, "empty": 3,
     "unreturned": 2}]})";

// One dealer with a service area and one without, so that both states show on the page.
constexpr char kPreviewAreas[] = R"({"items": [
    {"dealerId": "d1", "dealerName": "Gas Ghar Baneshwor", "hasServiceArea": true},
    {"dealerId": "d2", "dealerName": "Jyoti Gas", "hasServiceArea": false}]})";

// The first track is live, with a position and 90 in "remainingS". The second is waiting: it has a
// destination but no position, no progress and no phone for its agent, which are the fields a
// reader of tracks must be able to do without.
constexpr char kPreviewTracks[] = R"({"items": [
    {"orderId": "o1", "orderNumber": "VOR-2603-001001", "agent": {"name": "Hari Thapa", "phone": "9807654321"},
     "dealerId": "d1", "dealerName": "Gas Ghar Baneshwor", "vehicle": "motorcycle", "state": "live",
     "position": {"lat": 27.7050, "lng": 85.3200, "at": "2026-03-01T05:20:00Z"},
     "destination": {"lat": 27.6800, "lng": 85.3300}, "progress": {"remainingS": 90, "approx": false}},
    {"orderId": "o2", "orderNumber": "VOR-2603-001002", "agent": {"name": "Sita Rai"},
     "dealerId": "d2", "dealerName": "Jyoti Gas", "vehicle": "truck", "state": "waiting",
     "destination": {"lat": 27.7300, "lng": 85.3000}}]})";

// Answers the configuration call with tracking switched on.
constexpr char kPreviewConfig[] = R"({"tracking": {"enabled": true}})";

// Stands for dealer d1, so its display name repeats the one the lists give that id.
constexpr char kPreviewDealer[] =
    R"({"displayName": "Gas Ghar Baneshwor", "code": "GG-0042", "status": "active"})";

// One balance above zero, one of exactly zero and one below it, so that each sign can be seen in
// the list.
constexpr char kPreviewAccounts[] = R"({"items": [
    {"name": "Himalayan Momo House", "contactPhone": "9801111111", "balance": 12500, "cylinders": 4},
    {"name": "Ram Kirana", "contactPhone": "9802222222", "balance": 0, "cylinders": 1},
    {"name": "Bhattarai Hotel", "contactPhone": "9803333333", "balance": -200, "cylinders": 2}]})";

// "hasMore" is true although three leads are listed, which tells the page that further ones exist.
// The leads pair the states new, seen and contacted with three different coverages. Only the first
// has a shop name and a note; the second lacks a contact name and the third a phone.
constexpr char kPreviewLeads[] = R"({"hasMore": true, "items": [
    {"_id": "l1", "shopName": "Gas Ghar Budhanilkantha", "areaLabel": "Budhanilkantha, Kathmandu",
     "contactName": "Sita Sharma", "contactPhone": "9801234567", "state": "new",
     "coverage": "no_dealer", "note": "Has a shop on the main road and a van for deliveries."},
    {"_id": "l2", "areaLabel": "Bharatpur", "contactPhone": "9812345678", "state": "seen",
     "coverage": "blocked_dealer"},
    {"_id": "l3", "areaLabel": "Lalitpur", "contactName": "Ram", "state": "contacted",
     "coverage": "covered"}]})";

// The first area has a centre, a last request and two leads, and its 31 waiting customers match
// the dashboard's top area. The second has zero waiting, no centre and an empty list of leads.
constexpr char kPreviewHotspots[] = R"({"items": [
    {"label": "Budhanilkantha, Kathmandu", "center": {"lat": 27.78, "lng": 85.36}, "waiting": 31,
     "lastRequestAt": "2026-01-15T09:22:00Z", "leads": [
        {"_id": "l1", "shopName": "Gas Ghar Budhanilkantha", "contactName": "Sita Sharma",
         "contactPhone": "9801234567", "state": "seen"},
        {"_id": "l4", "contactName": "Hari", "state": "contacted"}]},
    {"label": "", "waiting": 0, "leads": []}]})";

// A role fixed to administrator: both getters answer admin, and the two changing calls do nothing,
// so nothing a previewed page does through this interface can switch the role under it.
class PreviewAdminRole final : public ActiveRole
{
public:
    UserType userType() const override { return UserType::admin; }
    UserType displayUserType() const override { return UserType::admin; }
    QString phoneNumber() const override { return {}; }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}
};

// One console page above a blank page, once its first answers are in.
class AdminConsolePreview final : public QWidget
{
public:
    // The order matters. The role is provided and the routes are added before the page opens,
    // since opening is what looks up the location and builds the page.
    AdminConsolePreview(const QString &location, std::any extra, const RenderOptions &options,
                        QWidget *parent)
        : QWidget(parent)
    {
        ProviderScope::of(this).provide<ActiveRole>(&m_role);
        addAdminConsoleRoutes(m_pages.routes());
        // Taken before the page opens, as the baseline that separates work already running from
        // the work the page launches; read after open, it would count the page's own loading as
        // old.
        const std::size_t launchedBefore = launchedRunning();
        m_pages.open(this, location, std::move(extra), options);
        settleLaunchedWork(launchedBefore, 600);
    }

private:
    // The provider scope is given this member's address, so the role lives in the widget and not
    // as a local of the constructor. Declared before the navigator, it is also destroyed after it.
    PreviewAdminRole m_role;
    PreviewNavigator m_pages;
};

}  // namespace

// Builds one page by its target name. The server is scripted first, then the environment is
// pointed at it, and only then is the page made, because its constructor already opens the page
// and waits for the answers.
QWidget *buildAdminConsolePreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership, so the server outlives this function and can still answer
    // the returned page.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    // The whole set is scripted for every target, whichever page is asked for. A page that starts
    // calling another path needs an answer added here.
    server.on("GET", "/v2/admin/dashboard", test::ScriptedResponse::json(200, kPreviewDashboard));
    server.on("GET", "/v2/admin/area-requests", test::ScriptedResponse::json(200, kPreviewRequests));
    server.on("GET", "/v2/admin/roster", test::ScriptedResponse::json(200, kPreviewRoster));
    server.on("GET", "/v2/admin/stock", test::ScriptedResponse::json(200, kPreviewStock));
    server.on("GET", "/v2/admin/service-areas", test::ScriptedResponse::json(200, kPreviewAreas));
    // These two paths contain the dealer's id, so they answer for d1 alone, the id that the
    // business page is given below.
    server.on("GET", "/v2/admin/dealers/d1", test::ScriptedResponse::json(200, kPreviewDealer));
    server.on("GET", "/v2/dealers/d1/credit-accounts", test::ScriptedResponse::json(200, kPreviewAccounts));
    server.on("GET", "/v2/admin/tracks", test::ScriptedResponse::json(200, kPreviewTracks));
    server.on("GET", "/v2/admin/config", test::ScriptedResponse::json(200, kPreviewConfig));
    server.on("GET", "/v2/admin/partnership-leads", test::ScriptedResponse::json(200, kPreviewLeads));
    server.on("GET", "/v2/admin/demand-hotspots", test::ScriptedResponse::json(200, kPreviewHotspots));
    // Has to come before the page is constructed, or its first calls would not go to the scripted
    // server.
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    // Maps target names to route paths. The keys must stay equal to the names registered below: a
    // page needs its entry in both places.
    const std::map<QString, QString> pages{
        {QStringLiteral("admin_dashboard_page"), kAdminDashboardRoute.path()},
        {QStringLiteral("admin_hub_page"), kAdminRoute.path()},
        {QStringLiteral("admin_requests_page"), kRequestsRoute.path()},
        {QStringLiteral("admin_roster_page"), kAdminRosterRoute.path()},
        {QStringLiteral("admin_stock_page"), kAdminStockRoute.path()},
        {QStringLiteral("admin_area_page"), kAdminAreaRoute.path()},
        {QStringLiteral("admin_business_detail_page"), kBusinessDetailRoute.path()},
        {QStringLiteral("admin_sign_in_as_page"), kAdminSignInAsRoute.path()},
        {QStringLiteral("admin_live_deliveries_page"), kAdminLiveDeliveriesRoute.path()},
        {QStringLiteral("admin_coverage_queue_page"), kAdminCoverageQueueRoute.path()},
        {QStringLiteral("admin_demand_hotspots_page"), kAdminDemandHotspotsRoute.path()}};
    // Stays empty for pages whose route takes no argument. The business page gets a QString, and
    // std::any gives a value back only as the exact type stored, so a plain character literal here
    // would not do.
    std::any extra;
    if (target == u"admin_business_detail_page")
        extra = QStringLiteral("d1");
    // at() throws std::out_of_range for a name that is not in the map, so a registered name
    // without a path fails at once instead of opening some other page. The host becomes the
    // widget's Qt parent and so deletes it.
    return new AdminConsolePreview(pages.at(target), std::move(extra), options, host);
}

void registerAdminConsolePreviews(RenderTargetRegistry &registry)
{
    // All eleven names share one builder, which tells them apart by the target it receives.
    registry.add({QStringLiteral("admin_dashboard_page"), QStringLiteral("admin_hub_page"),
                  QStringLiteral("admin_requests_page"), QStringLiteral("admin_roster_page"),
                  QStringLiteral("admin_stock_page"), QStringLiteral("admin_area_page"),
                  QStringLiteral("admin_business_detail_page"), QStringLiteral("admin_sign_in_as_page"),
                  QStringLiteral("admin_live_deliveries_page"), QStringLiteral("admin_coverage_queue_page"),
                  QStringLiteral("admin_demand_hotspots_page")},
                 buildAdminConsolePreview);
}

}  // namespace vorna::render
