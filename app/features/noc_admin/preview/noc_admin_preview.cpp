// The administrators' price pages with fixture data, answered by an in-process stand-in of the
// platform's server: the sync panel (syncing, and off), how the sync works, the depot
// coordinates and the editor of one depot.
#include "features/noc_admin/api/noc_admin_routes.h"
#include "features/noc_admin/presentation/noc_admin_sync_panel.h"
#include "features/noc_admin/presentation/noc_coordinates_edit_routes.h"
#include "features/noc_admin/presentation/noc_location_coordinates_page.h"
#include "features/noc_price/api/noc_price_cubit.h"
#include "features/noc_price/api/noc_price_repository.h"

#include "core/bloc/provider.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

#include <QVBoxLayout>

namespace vorna {
// Declared by hand, so the parameter type here must be kept equal to the definition's; a
// difference shows up only at link time.
void addNocAdminRoutes(RouteTable &routes);
}  // namespace vorna

namespace vorna::render {

namespace {

// Serves both as the scripted answer of the locations request and as the source of depots(). It
// mixes depots with and without coordinates, and Nepalgunj also lacks a Nepali name, so the list
// shows each of these cases. The first entry is the one the editor opens, and it has coordinates.
constexpr char kNocAdminDepots[] = R"({"locations": [
    {"id": 12, "name": "Kathmandu", "nameNe": "काठमाडौं",
     "coordinates": {"latitude": 27.7172, "longitude": 85.3240}},
    {"id": 7, "name": "Pokhara", "nameNe": "पोखरा",
     "coordinates": {"latitude": 28.2096, "longitude": 83.9856}},
    {"id": 3, "name": "Birgunj", "nameNe": "वीरगञ्ज"},
    {"id": 4, "name": "Biratnagar", "nameNe": "विराटनगर"},
    {"id": 5, "name": "Nepalgunj"},
    {"id": 6, "name": "Dhangadhi", "nameNe": "धनगढी",
     "coordinates": {"latitude": 28.6852, "longitude": 80.6216}}]})";

// Builds the status answer relative to the current Clock: at 12:00 UTC the last fetch is 09:00 and
// the next sync 12:45. When off, the failure count is 0 and "nextSyncAt" is left out altogether,
// while the last fetch and the last error stay in both variants.
QByteArray syncStatus(bool off)
{
    const QDateTime now = Clock::current().now().toUTC();
    nlohmann::ordered_json status = {
        {"mode", off ? "off" : "noc"},
        {"lastFetchedAt", now.addSecs(-3 * 3600).toString(Qt::ISODate).toStdString()},
        {"lastFetchedSource", "admin_device"},
        {"consecutiveFailures", off ? 0 : 2},
        {"lastError", "The Corporation's server answered 503 Service Unavailable"}};
    if (!off)
        status["nextSyncAt"] = now.addSecs(45 * 60).toString(Qt::ISODate).toStdString();
    return QByteArray::fromStdString(status.dump());
}

// Parses the fixture with the app's own reader, so the widgets get the same models a server answer
// would give.
std::vector<NocLocationModel> depots()
{
    return nocLocationsFromAnswer(nlohmann::ordered_json::parse(kNocAdminDepots));
}

// The panel alone, as the end of the prices page shows it, once the status is in.
class SyncPanelPreview final : public QWidget
{
public:
    explicit SyncPanelPreview(QWidget *parent)
        : QWidget(parent)
    {
        // The depots are put into the cubit directly, before the panel is built on it, so the
        // panel preview does not wait for a locations request.
        m_prices.updateLocations(depots());
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *panel = new NocAdminSyncPanel(&m_prices, {}, this);
        column->addWidget(panel);
        column->addStretch(1);
        // Waits for the status, since a picture taken earlier would show the panel without it.
        settleUntil([panel] { return panel->cubit().state().status.has_value(); }, 3000);
    }

private:
    NocPriceCubit m_prices;
};

// One of the administrators' pages above a blank page, once its first answers are in.
class NocAdminPagePreview final : public QWidget
{
public:
    NocAdminPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                        QWidget *parent)
        : QWidget(parent)
    {
        // The cubit must be provided and the routes added before open(), which builds the page
        // that looks for them.
        ProviderScope::of(this).provide<NocPriceCubit>(&m_prices);
        addNocAdminRoutes(m_pages.routes());
        m_pages.open(this, location, std::move(extra), options);
        settleUntil(
            [this] {
                // Only the coordinates list has something to wait for. For the other pages the
                // pointer is null and the wait ends at once.
                auto *list = m_pages.page<NocLocationCoordinatesPage>();
                return !list || list->cubit().state().is<NocLocationCoordinatesLoaded>();
            },
            3000);
    }

private:
    NocPriceCubit m_prices;
    PreviewNavigator m_pages;
};

}  // namespace

// Prepares the surroundings first and builds the widget last: the user type, the scripted answers
// and the server address must be in place before a page sends its first request. A target that
// matches none of the tests falls through to the depot editor.
QWidget *buildNocAdminPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    GetSetStorage().setUserType(QStringLiteral("admin"));
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes over the server, which must go on answering after this function has
    // returned.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/noc-price/locations", test::ScriptedResponse::json(200, kNocAdminDepots));
    // Only the exact name "noc_sync_panel_off" gets the off status; the other targets get the
    // syncing one.
    server.on("GET", "/v2/admin/noc-price/status",
              test::ScriptedResponse::json(
                  200, syncStatus(target == QLatin1String("noc_sync_panel_off"))));
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    if (target.startsWith(QLatin1String("noc_sync_panel")))
        return new SyncPanelPreview(host);
    if (target == QLatin1String("noc_sync_info_page"))
        return new NocAdminPagePreview(kNocSyncInfoRoute.path(), {}, options, host);
    if (target == QLatin1String("noc_location_coordinates_page"))
        return new NocAdminPagePreview(kNocLocationCoordinatesRoute.path(), {}, options, host);
    // The editor is handed its depot and a save callback that finishes at once with no text and
    // stores nothing, so the preview changes no data.
    NocCoordinatesEditArgs edit{
        .location = depots().front(),
        .save = [](double, double) -> QCoro::Task<std::optional<QString>> {
            co_return std::nullopt;
        }};
    return new NocAdminPagePreview(kNocLocationCoordinatesEditRoute.path(), std::move(edit),
                                   options, host);
}

// These names must match the tests in buildNocAdminPreview. A page name added here without a test
// of its own would show the editor. The two panel targets are registered apart because they use
// the widget frame.
void registerNocAdminPreviews(RenderTargetRegistry &registry)
{
    registry.add({QStringLiteral("noc_sync_info_page"),
                  QStringLiteral("noc_location_coordinates_page"),
                  QStringLiteral("noc_location_coordinates_edit_page")},
                 buildNocAdminPreview);
    registry.add({QStringLiteral("noc_sync_panel"), QStringLiteral("noc_sync_panel_off")},
                 buildNocAdminPreview, TargetFrame::widget);
}

}  // namespace vorna::render
