/*
 * Builds the tracking screens for rendering, fed by a scripted in-process server instead of the
 * real platform. buildTrackingPreview first puts a TrackingPlatform into the host's environment,
 * so that the requests made afterwards find fixture answers, then creates the page for the target
 * and waits until its data has loaded. The ids tie the pieces together: o7 is the live track, o8
 * the delivered one, d1 the dealer whose fleet is shown. An id changed in one place must change in
 * the others too.
 */
#include "tracking_preview.h"

#include "features/order/api/order_v2_model.h"
#include "features/order/presentation/views/tracking/agent_card.h"
#include "features/order/presentation/views/tracking/order_summary_card.h"
#include "features/order/presentation/views/tracking/timeline_card.h"
#include "features/order/presentation/views/tracking/tracking_texts.h"
#include "features/tracking/api/delivery_track_repository.h"
#include "features/tracking/presentation/cubit/delivery_track_cubit.h"
#include "features/tracking/presentation/fleet_map_page.h"
#include "features/tracking/presentation/live_tracking_layout.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/utils/get_set_storage.h"
#include "l10n/l10n.h"
#include "preview_environment.h"
#include "render_options.h"
#include "render_target_registry.h"

#include "fake_platform_server.h"
#include "wait_for_events.h"

#include <nlohmann/json.hpp>

#include <QDeadlineTimer>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// One track in either of two states. The live one is marked stale, with a position 125 seconds
// old, so its preview shows an outdated position rather than a fresh one; the delivered one is
// ended and not stale. The progress stands at half the route, 2600 of 5200 metres, with 754
// seconds, or 12 minutes 34 seconds, to go.
ordered_json trackFixture(bool nepali, bool delivered)
{
    ordered_json track = {
        {"state", delivered ? "ended" : "live"},
        {"vehicle", "motorcycle"},
        {"agent", {{"name", nepali ? "हरि थापा" : "Hari Thapa"}, {"phone", "9807654321"}}},
        {"position",
         {{"lat", 27.6980},
          {"lng", 85.3290},
          {"at", "2026-03-01T05:20:00Z"},
          {"ageSeconds", 125},
          {"stale", !delivered}}},
        {"route", {{"polyline", "oodhDobugOn_@_q@vj@oKvj@gw@noBgE"}, {"distanceM", 5200}}},
        {"destination", {{"lat", 27.6800}, {"lng", 85.3300}}},
        {"progress", {{"remainingM", 2600}, {"remainingS", 754}, {"approx", true}}},
        {"pollSeconds", 6},
        {"shareEnabled", true}};
    // A live track has no endReason key at all, rather than a null one.
    if (delivered)
        track["endReason"] = "delivered";
    return track;
}

// Three entries of different completeness. o1 has every part, with 90 seconds left; o2 is waiting
// and has no phone, position or progress; o3 is late with its signal lost, and has no dealer, no
// destination and no approx flag. Keep the gaps when editing, as they are what exercises the
// optional fields.
ordered_json fleetFixture(bool nepali)
{
    const auto at = "2026-03-01T05:20:00Z";
    return {{"items",
             {{{"orderId", "o1"},
               {"orderNumber", "VOR-2603-001001"},
               {"agent", {{"name", nepali ? "हरि थापा" : "Hari Thapa"}, {"phone", "9807654321"}}},
               {"dealerId", "d1"},
               {"dealerName", nepali ? "सगरमाथा ग्यास सेवा" : "Sagarmatha Gas Sewa"},
               {"vehicle", "motorcycle"},
               {"state", "live"},
               {"position", {{"lat", 27.7050}, {"lng", 85.3200}, {"at", at}}},
               {"destination", {{"lat", 27.6800}, {"lng", 85.3300}}},
               {"progress", {{"remainingS", 90}, {"approx", false}}}},
              {{"orderId", "o2"},
               {"orderNumber", "VOR-2603-001002"},
               {"agent", {{"name", nepali ? "सीता राई" : "Sita Rai"}}},
               {"dealerId", "d2"},
               {"dealerName", nepali ? "एभरेस्ट ग्यास" : "Everest Gas"},
               {"vehicle", "truck"},
               {"state", "waiting"},
               {"destination", {{"lat", 27.7300}, {"lng", 85.3000}}}},
              {{"orderId", "o3"},
               {"orderNumber", "VOR-2603-001003"},
               {"agent", {{"name", nepali ? "राम श्रेष्ठ" : "Ram Shrestha"}, {"phone", "9801112233"}}},
               {"vehicle", "bicycle"},
               {"state", "live"},
               {"late", true},
               {"signalLost", true},
               {"position", {{"lat", 27.6900}, {"lng", 85.3400}, {"at", at}}},
               {"progress", {{"remainingS", 1500}}}}}}};
}

// The platform's server for the previews' requests, serving the target's environment.
class TrackingPlatform final
{
public:
    // The answers depend on the language, so each preview gets a platform of its own.
    TrackingPlatform(bool nepali, PreviewEnvironment &environment)
    {
        GetSetStorage().setSecureStorageRun(QStringLiteral("preview"));
        // The environment is pointed at this object's own server, so the object has to live as
        // long as pages may send requests.
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        // Registers o7 with the live track and o8 with the delivered one.
        for (const bool delivered : {false, true}) {
            m_server.on(
                "GET", delivered ? "/v2/orders/o8/track" : "/v2/orders/o7/track",
                test::ScriptedResponse::json(
                    200, QByteArray::fromStdString(trackFixture(nepali, delivered).dump())));
        }
        // Both fleet endpoints answer with the same body, so the dealer's map also lists o2 of
        // dealer d2 and o3, which names no dealer.
        const QByteArray fleet = QByteArray::fromStdString(fleetFixture(nepali).dump());
        m_server.on("GET", "/v2/dealers/d1/tracks", test::ScriptedResponse::json(200, fleet));
        m_server.on("GET", "/v2/admin/tracks", test::ScriptedResponse::json(200, fleet));
    }

private:
    test::FakePlatformServer m_server;
};

// Checks done about every 10 ms, letting events run in between, for 3 seconds at most. It returns
// at once if done already holds, and says nothing on a timeout: the caller goes on with whatever
// state was reached.
void waitFor(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired() && !done())
        test::waitForEvents(std::chrono::milliseconds(10));
}

// The id is o7 for either status, also in the delivered preview; only the track is fetched as o8.
// The total of 3850 is 50 above the single line's 3800.
OrderV2Model orderFixture(bool nepali, const char *status)
{
    return OrderV2Model::fromMap(
        {{"_id", "o7"},
         {"orderNumber", "VOR-2603-001007"},
         {"status", status},
         {"dealerNameSnapshot", nepali ? "सगरमाथा ग्यास सेवा" : "Sagarmatha Gas Sewa"},
         {"lines", {{{"kind", "refill_exchange"}, {"qty", 2}, {"lineTotal", 3800}}}},
         {"totals", {{"grandTotal", 3850}}}});
}

// The tracking page's frame around the layout, with the holder it follows.
class LayoutPreview final : public QWidget
{
public:
    LayoutPreview(const QString &orderId, bool nepali, const RenderOptions &options,
                  QWidget *parent)
        : QWidget(parent)
        , m_cubit(orderId)
    {
        m_cubit.start();
        // The layout is built after this wait, so it starts from the loaded track unless the time
        // ran out.
        waitFor([this] { return m_cubit.state().is<DeliveryTrackLoaded>(); });
        // Repeats the pairing of the server's routes, so that the order's status agrees with the
        // track.
        const bool delivered = orderId == QLatin1String("o8");
        const OrderV2Model order =
            orderFixture(nepali, delivered ? "delivered" : "out_for_delivery");
        auto *layout = new LiveTrackingLayout(
            m_cubit,
            {.summary = new OrderSummaryCard(order, this),
             .timeline = new TimelineCard(liveTrackPhaseFor(order.status), this),
             .agentCard =
                 [this](const QString &name, const QString &phone, const QString &vehicle) {
                     // The layout supplies the name, phone and vehicle, as the order fixture holds
                     // no agent.
                     return new AgentCard({.name = name, .phone = phone}, vehicle, this);
                 }},
            this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new VornaScaffold(
            {.appBar = new VornaAppBar(l10n::trackYourOrder(parent)), .body = layout}));
        // Keeps the frame at least as tall as the requested picture, whatever height its contents
        // ask for.
        setMinimumHeight(options.size.height());
    }

private:
    DeliveryTrackCubit m_cubit;
};

}  // namespace

// buildTrackingPreview compares against these same names; one added here without a branch there
// yields null.
QStringList trackingPreviewTargets()
{
    return {QStringLiteral("live_tracking_layout"), QStringLiteral("live_tracking_delivered"),
            QStringLiteral("fleet_map_page"), QStringLiteral("fleet_map_page_admin")};
}

QWidget *buildTrackingPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // Any language but "ne" gets the English fixtures.
    const bool nepali = options.language == QLatin1String("ne");
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // This must come before a page is built, since the pages send their requests while being set
    // up. The environment takes ownership of the platform, and does so even when the target turns
    // out to be unknown.
    environment.keep(std::make_unique<TrackingPlatform>(nepali, environment));
    if (target == QLatin1String("live_tracking_layout"))
        return new LayoutPreview(QStringLiteral("o7"), nepali, options, host);
    if (target == QLatin1String("live_tracking_delivered"))
        return new LayoutPreview(QStringLiteral("o8"), nepali, options, host);
    const bool admin = target == QLatin1String("fleet_map_page_admin");
    if (!admin && target != QLatin1String("fleet_map_page"))
        return nullptr;
    // admin is captured by value because the cubit runs this function after buildTrackingPreview
    // has moved on. The dealer id d1 has to match the path the platform serves.
    auto cubit = std::make_unique<FleetCubit>([admin] {
        return admin ? DeliveryTrackRepository().adminLive()
                     : DeliveryTrackRepository().fleetForDealer(QStringLiteral("d1"));
    });
    // The administrator's map shows dealers and gets a tracking callback that does nothing; the
    // dealer's map gets an empty function, which the page can tell apart from a set one.
    auto *page = new FleetMapPage(
        {.title = admin ? l10n::trackAdminTitle(host) : l10n::trackFleetTitle(host),
         .cubit = std::move(cubit),
         .showDealer = admin,
         .dealerTracking =
             admin ? [](const QString &, bool) {} : std::function<void(const QString &, bool)>{}},
        host);
    page->setMinimumHeight(options.size.height());
    // On a timeout the page is still returned, showing whatever body it has by then.
    waitFor([page] { return page->shownBody() == QLatin1String("loaded"); });
    return page;
}

void registerTrackingPreviews(RenderTargetRegistry &registry)
{
    registry.add(trackingPreviewTargets(), buildTrackingPreview);
}

}  // namespace vorna::render
