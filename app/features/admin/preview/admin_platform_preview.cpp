// The platform settings pages with fixture data, answered by an in-process stand-in of the
// platform's server: the configuration, the More tab's order with a catalogue of its own, the
// three catalog pages, the notification types and the scheduled tasks.
#include "features/admin/admin_platform_routes.h"
#include "features/admin/api/admin_platform_routes.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/deferred_page.h"
#include "core/navigation/shell_hooks.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

#include <QVBoxLayout>

namespace vorna::render {

namespace {

// The saved layout differs from the preview catalogue on purpose of coverage: it names a tile,
// future_tile, that the catalogue lacks, leaves out the group tools, and puts about before faq
// where the catalogue has them the other way round.
constexpr char kPreviewConfig[] = R"({
    "billing": {"invoiceDay": 1, "reminderDay": 5, "blockOrdersDay": 10, "lockDay": 15},
    "loyalty": {"pointsPerOrder": 10, "pointsRequiredForRedemption": 120,
                "redemptionDealerCreditNPR": 1850},
    "maintenanceMode": false,
    "socialLinks": {"facebook": "https://facebook.com/vorna", "website": "https://vorna.np"},
    "survey": {"url": "https://forms.gle/abc", "title": ""},
    "appVersion": {"windows": {"version": "2.0.7", "minVersion": "2.0.1",
                               "storeUrl": "https://apps.microsoft.com/vorna"}},
    "moreTileLayout": {"groupOrder": ["help", "account"],
                       "tileOrder": {"help": ["about", "future_tile", "faq"]}}})";

// A bare array, unlike the tiers and rates, which are wrapped in "items". The entries cover an
// inactive brand and one that has a long name but no size.
constexpr char kPreviewBrands[] = R"([
    {"_id": "b1", "name": "Prima", "sizeKg": 14.2},
    {"_id": "b2", "name": "Nepal Gas", "sizeKg": 5, "isActive": false},
    {"_id": "b3", "name": "Sagarmatha Gas Udhyog with a long name"}])";

// The second tier has neither a state nor a reward text, so the page also shows an entry with
// those fields absent.
constexpr char kPreviewTiers[] = R"({"items": [
    {"_id": "t1", "name": "Gold", "minPoints": 500, "earnRate": 1.5, "state": "published",
     "rewardCopy": "A free refill every tenth order"},
    {"_id": "t2", "name": "Silver", "minPoints": 100, "earnRate": 1}]})";

// 18:15 UTC is midnight at Nepal's offset of UTC+5:45, so in local time the first rate starts on
// the following day. The second has no start and no source.
constexpr char kPreviewRates[] = R"({"items": [
    {"_id": "r1", "district": "Kathmandu", "maxPrice": 1850,
     "effectiveFrom": "2026-01-14T18:15:00.000Z", "source": "NOC circular 2082/09"},
    {"_id": "r2", "district": "Kaski", "maxPrice": 1900}]})";

// One job for each case: a run that succeeded, a stale job whose run failed with a long error, and
// a job without any run or stale flag.
constexpr char kPreviewJobs[] = R"({"jobs": [
    {"job": "monthly-invoices", "isStale": false,
     "lastRun": {"startedAt": "2026-01-15T09:22:00Z", "ok": true}},
    {"job": "credit-reminders", "isStale": true,
     "lastRun": {"startedAt": "2026-01-12T03:00:00Z", "ok": false,
                 "error": "Timed out after 300 s while sending reminders to 1,204 dealers"}},
    {"job": "loyalty-expiry"}]})";

// The tiles have no action or route, since the preview needs them only to be listed. Without roles
// visibleTo stays std::nullopt, which is distinct from an empty list.
MoreTileSpec previewTile(const char *id, const QString &label,
                         std::optional<std::vector<UserType>> roles = std::nullopt)
{
    return {.id = QString::fromLatin1(id),
            .icon = {QStringLiteral("star"), true},
            .label = label,
            .action = {},
            .route = {},
            .visibleTo = std::move(roles)};
}

// The groups stand here as account, help, tools, while the saved layout asks for help before
// account, so an applied order can be told from the catalogue's own.
std::vector<MoreGroupSpec> previewMoreGroups()
{
    return {{QStringLiteral("account"),
             QStringLiteral("Account"),
             {previewTile("profile", QStringLiteral("Profile")),
              previewTile("addresses", QStringLiteral("Saved addresses"),
                          std::vector<UserType>{UserType::customer})}},
            {QStringLiteral("help"),
             QStringLiteral("Help"),
             {previewTile("faq", QStringLiteral("FAQ")),
              previewTile("about", QStringLiteral("About Vorna"),
                          std::vector<UserType>{UserType::admin, UserType::business})}},
            {QStringLiteral("tools"), QStringLiteral("Tools"),
             {previewTile("calculator", QStringLiteral("Gas calculator"))}}};
}

// One platform page above a blank page, once its first answers are in.
class AdminPlatformPreview final : public QWidget
{
public:
    // The order matters: the catalogue is provided and the routes are added before the page opens,
    // so that both are in place when it is built.
    AdminPlatformPreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        ProviderScope::of(this).provide(&m_catalogue);
        addAdminPlatformRoutes(m_pages.routes());
        // Counted before the page opens, so that settling can tell the work this page launches
        // from work that was already running.
        const std::size_t launchedBefore = launchedRunning();
        m_pages.open(this, location, {}, options);
        settleLaunchedWork(launchedBefore, 600);
    }

private:
    // Gives the same groups whatever the arguments. Declared before m_pages, it is destroyed after
    // the navigator and so outlives it.
    ShellMoreCatalogue m_catalogue{
        .groups = [](QWidget *, bool, UserType) { return previewMoreGroups(); }, .cacheLayout = {}};
    PreviewNavigator m_pages;
};

}  // namespace

// Scripts the server before it creates the page, because the preview's constructor already opens
// the page and waits for its work to settle.
QWidget *buildAdminPlatformPreview(const QString &target, const RenderOptions &options,
                                   QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership, so the server lives on after this function returns and the
    // reference stays usable.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/admin/config", test::ScriptedResponse::json(200, kPreviewConfig));
    server.on("GET", "/v2/admin/brands", test::ScriptedResponse::json(200, kPreviewBrands));
    server.on("GET", "/v2/admin/tier-rules", test::ScriptedResponse::json(200, kPreviewTiers));
    server.on("GET", "/v2/admin/noc-rates", test::ScriptedResponse::json(200, kPreviewRates));
    server.on("GET", "/v2/admin/jobs", test::ScriptedResponse::json(200, kPreviewJobs));
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    // Maps each render target to the path of the page it shows.
    const std::map<QString, QString> pages{
        {QStringLiteral("admin_config_page"), kAdminConfigRoute.path()},
        {QStringLiteral("admin_more_layout_page"), kAdminMoreLayoutRoute.path()},
        {QStringLiteral("admin_brands_page"), kAdminBrandsRoute.path()},
        {QStringLiteral("admin_noc_rates_page"), kAdminNocRatesRoute.path()},
        {QStringLiteral("admin_tier_rules_page"), kAdminTierRulesRoute.path()},
        {QStringLiteral("admin_notification_types_page"), kAdminNotificationTypesRoute.path()},
        {QStringLiteral("admin_jobs_page"), kAdminJobsRoute.path()}};
    // at() throws std::out_of_range for a target that is not in the map.
    return new AdminPlatformPreview(pages.at(target), options, host);
}

// These names must match the keys of the map in buildAdminPlatformPreview. A name added only here
// would be accepted as a target and then throw when it is built.
void registerAdminPlatformPreviews(RenderTargetRegistry &registry)
{
    registry.add({QStringLiteral("admin_config_page"), QStringLiteral("admin_more_layout_page"),
                  QStringLiteral("admin_brands_page"), QStringLiteral("admin_noc_rates_page"),
                  QStringLiteral("admin_tier_rules_page"),
                  QStringLiteral("admin_notification_types_page"),
                  QStringLiteral("admin_jobs_page")},
                 buildAdminPlatformPreview);
}

}  // namespace vorna::render
