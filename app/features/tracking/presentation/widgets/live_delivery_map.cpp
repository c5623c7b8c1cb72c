/*
 * Draws one delivery on a map and moves its marker smoothly between polls. setTrack stores the new
 * track, decodes the route if it changed and restarts m_glide from the point drawn at that moment;
 * the glide's value changes call redraw, which rebuilds markers and lines from currentPoint. The
 * camera takes a separate path through frame, which needs the controller handed over by
 * onMapCreated and at least one point to show. m_framed records that the automatic fit has been
 * done, so later polls move the marker but not the camera.
 */
#include "live_delivery_map.h"

#include "features/tracking/api/delivery_vehicle_look.h"

#include "map_badge.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_icon_button.h"
#include "core/widget/map/vorna_map.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr double kLiveMapZoom = 15;
constexpr int kLiveMapGlideMsPerPollSecond = 900;
constexpr int kLiveMapGlideMinMs = 1500;
constexpr int kLiveMapGlideMaxMs = 6000;
constexpr double kLiveMapFramePadding = 70;
constexpr int kLiveMapRouteWidth = 5;
constexpr qreal kLiveMapRiderBadge = 44;
constexpr qreal kLiveMapDoorBadge = 40;
constexpr int kLiveMapButtonInset = 12;
const RoutePoint kLiveMapKathmandu{27.7172, 85.324};

std::optional<RoutePoint> routePointOf(const std::optional<TrackPoint> &point)
{
    if (!point)
        return std::nullopt;
    return RoutePoint{point->lat, point->lng};
}

VornaIcon riderIcon(const DeliveryTrackModel &track)
{
    return deliveryVehicleIcon(track.vehicle.value_or(DeliveryVehicle::motorcycle));
}

}  // namespace

LiveDeliveryMap::LiveDeliveryMap(DeliveryTrackModel track, qreal sheetHeight, QWidget *parent)
    : KitWidget(parent)
    , m_track(std::move(track))
    , m_sheetHeight(sheetHeight)
    , m_map(nullptr)
    , m_rider(nullptr)
    , m_recenter(nullptr)
{
    // The animation is a member as well as a child: members are destroyed before the QObject base
    // deletes its children, so it has left the child list by then and is not deleted twice.
    m_glide.setParent(this);
    m_glide.setStartValue(0.0);
    m_glide.setEndValue(1.0);
    m_glide.setDuration(glideDurationMs(m_track.pollSeconds));
    syncRoute();
    // With start and target equal, currentPoint gives the same place whatever the glide's value,
    // so the marker stands still until a second position arrives.
    m_start = m_target = routePointOf(m_track.position);

    // The first camera looks at the agent, else at the door, else at a fixed point, so the map has
    // a valid centre even for a track with neither.
    const RoutePoint camera = m_target.value_or(door().value_or(kLiveMapKathmandu));
    m_rider = new MapBadge(
        {.icon = riderIcon(m_track), .ink = &PageInk::riderMarker, .size = kLiveMapRiderBadge});
    auto *doorBadge = new MapBadge({.icon = {.name = QStringLiteral("home")},
                                    .ink = &PageInk::homeMarker,
                                    .size = kLiveMapDoorBadge});
    m_map = new VornaMap({
        .initialCamera = {.target = mapPoint(camera), .zoom = kLiveMapZoom},
        .markers = markers(),
        .polylines = lines(),
        .markerWidgets = {{QStringLiteral("rider"), m_rider}, {QStringLiteral("door"), doorBadge}},
        .onMapCreated =
            [this](std::shared_ptr<VornaMapController> controller) {
                m_controller = std::move(controller);
                // The constructor can't fit the camera itself: frame returns at once while
                // m_controller is null, so the first attempt is made here.
                frame();
            },
        .interactive = true,
        .showZoomButtons = false,
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_map);
    m_recenter = new VornaIconButton({.icon = {.name = QStringLiteral("my_location")},
                                      .iconSize = 22,
                                      .color = ColorRole::primaryOnSurface,
                                      .circle = ColorRole::surface,
                                      .circleSize = 44,
                                      .side = 48,
                                      .onTap = [this] { recenter(); }},
                                     this);
    m_recenter->setObjectName(QStringLiteral("recenter"));
    // The button is outside the layout, so it gets its size here and its place in resizeEvent;
    // raise keeps it above the map that fills the widget.
    m_recenter->resize(m_recenter->sizeHint());
    m_recenter->raise();
    // Connected only after m_map exists, because redraw dereferences it.
    connect(&m_glide, &QVariantAnimation::valueChanged, this, [this] { redraw(); });
    readTexts();
}

LiveDeliveryMap::~LiveDeliveryMap() = default;

// Slightly shorter than the poll interval from 2 s up, so the marker arrives before the next
// position is due: 5 s gives 4500 ms. The limits apply at the ends: 1 s gives 900, raised to 1500,
// and 10 s gives 9000, cut to 6000.
int LiveDeliveryMap::glideDurationMs(int pollSeconds)
{
    return std::clamp(pollSeconds * kLiveMapGlideMsPerPollSecond, kLiveMapGlideMinMs,
                      kLiveMapGlideMaxMs);
}

GeoPoint LiveDeliveryMap::mapPoint(const RoutePoint &point)
{
    return GeoPoint(point.lat, point.lng);
}

void LiveDeliveryMap::setTrack(DeliveryTrackModel track)
{
    m_track = std::move(track);
    syncRoute();
    m_glide.setDuration(glideDurationMs(m_track.pollSeconds));
    m_rider->setIcon(riderIcon(m_track));
    const std::optional<RoutePoint> next = routePointOf(m_track.position);
    // An unchanged position leaves a running glide alone. A track without a position keeps the old
    // target, so the marker stays where it was last known.
    if (next && next != m_target) {
        // Read before m_target changes and the glide restarts, since currentPoint depends on both;
        // otherwise a position arriving in mid-glide would make the marker jump. For the first
        // position start and target are equal and nothing glides.
        m_start = currentPoint().value_or(*next);
        m_target = next;
        // start does nothing on an animation that is already running, so it is stopped first to
        // begin again from 0.
        m_glide.stop();
        m_glide.start();
        // Jumping to the end of the glide puts the marker on the target at once, through the same
        // drawing path.
        if (reducedMotion())
            m_glide.setCurrentTime(m_glide.duration());
        // Covers a map that was ready before there was a point to show.
        if (!m_framed)
            frame();
    }
    // Needed even without a new position: the destination or the route may have changed.
    redraw();
}

void LiveDeliveryMap::recenter()
{
    frame(true);
}

// Interpolates between m_start and m_target. The animation has no easing curve of its own and runs
// linearly from 0 to 1; the easing is applied here, so adding a curve to m_glide would ease twice.
std::optional<RoutePoint> LiveDeliveryMap::currentPoint() const
{
    if (!m_target)
        return std::nullopt;
    if (!m_start)
        return m_target;
    const double t = m_glide.currentValue().isValid() ? m_glide.currentValue().toDouble() : 1.0;
    return lerpPoint(*m_start, *m_target, easeOutCubic(t));
}

std::optional<RoutePoint> LiveDeliveryMap::door() const
{
    if (!m_track.destination)
        return std::nullopt;
    return RoutePoint{m_track.destination->lat, m_track.destination->lng};
}

QList<MapMarker> LiveDeliveryMap::markers() const
{
    // In z-order: the door under the rider.
    QList<MapMarker> list;
    if (const std::optional<RoutePoint> home = door())
        list.append({.id = QStringLiteral("door"), .position = mapPoint(*home)});
    if (const std::optional<RoutePoint> rider = currentPoint())
        list.append({.id = QStringLiteral("rider"), .position = mapPoint(*rider)});
    return list;
}

// Built again on every redraw from the drawn position, not the target, so the line shortens
// together with the gliding marker. Without a position the whole route is drawn, and a route of
// fewer than two points gives no line.
QList<MapPolyline> LiveDeliveryMap::lines() const
{
    if (m_route.size() < 2)
        return {};
    const std::optional<RoutePoint> rider = currentPoint();
    const std::vector<RoutePoint> ahead = rider ? remainingRoute(m_route, *rider) : m_route;
    MapPolyline line{.id = QStringLiteral("route"),
                     .color = theme().primaryOnSurface,
                     .width = kLiveMapRouteWidth};
    line.points.reserve(qsizetype(ahead.size()));
    for (const RoutePoint &point : ahead)
        line.points.append(mapPoint(point));
    return {line};
}

// Compares the encoded text so that a poll with the same route skips the decoding. A track without
// a route counts as an empty polyline and so replaces an earlier route.
void LiveDeliveryMap::syncRoute()
{
    const QString polyline = m_track.route ? m_track.route->polyline : QString();
    if (polyline == m_polyline)
        return;
    m_polyline = polyline;
    m_route = decodePolyline(polyline);
}

void LiveDeliveryMap::frame(bool force)
{
    if (!m_controller)
        return;
    const std::optional<RoutePoint> rider = currentPoint();
    const std::optional<RoutePoint> home = door();
    // Returning before m_framed is set keeps the one automatic fit available for a later call;
    // force lets recenter fit again after it was used.
    if ((m_framed && !force) || (!rider && !home))
        return;
    m_framed = true;
    QList<GeoPoint> points;
    if (rider)
        points.append(mapPoint(*rider));
    if (home)
        points.append(mapPoint(*home));
    // The padding grows with the sheet that covers part of the map: a sheet height of 300 gives
    // 100 + 70 = 170.
    launch(fitCamera(m_controller, std::move(points), m_sheetHeight / 3 + kLiveMapFramePadding));
}

// The controller and the points are taken by value, so the coroutine holds its own copies while it
// is suspended, even if m_controller is replaced meanwhile.
QCoro::Task<void> LiveDeliveryMap::fitCamera(std::shared_ptr<VornaMapController> controller,
                                             QList<GeoPoint> points, double padding)
{
    const Owner owner(this);
    QCoro::Task<void> fit = controller->fitBounds(std::move(points), padding);
    co_await owner.call(std::move(fit), controller);
}

void LiveDeliveryMap::redraw()
{
    m_map->setMarkers(markers());
    m_map->setPolylines(lines());
}

void LiveDeliveryMap::readTexts()
{
    setAccessibleName(l10n::trackMapLabel(this));
    m_recenter->setLabel(l10n::trackShowRoute(this));
}

void LiveDeliveryMap::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

void LiveDeliveryMap::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Keeps the button in the top right corner: a 48 px button on a 400 px wide map sits at x =
    // 400 - 12 - 48 = 340.
    m_recenter->move(width() - kLiveMapButtonInset - m_recenter->width(), kLiveMapButtonInset);
}

// m_map is null until the constructor's body creates it, so a theme change reported before then
// must not redraw.
void LiveDeliveryMap::appearanceChanged()
{
    KitWidget::appearanceChanged();
    // The route's colour follows the theme.
    if (m_map)
        redraw();
}

}  // namespace vorna
