/*
 * Draws a slippy map as a widget and turns mouse, wheel and pinch input into camera changes. The
 * input handlers go through setCamera, which stores the camera and asks for a repaint; paintEvent
 * then derives tiles, shapes, markers and attribution afresh from that camera and the layers in
 * m_args. There is no camera until the first resize to a non-empty size, so the painting and
 * gesture code checks m_camera first. Tiles also need m_source, which a coroutine fills in later,
 * and arriving tiles trigger further repaints.
 */
#include "vorna_map.h"

#include "map_marker_drawing.h"
#include "map_zoom_button.h"
#include "polygon_contains.h"
#include "tile_fetcher.h"
#include "tile_map_controller.h"
#include "web_mercator.h"

#include "core/bloc/owner.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/vorna_icon.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace vorna {

namespace {

// A press that moves less than this is a tap.
constexpr qreal kTapSlop = 4;
// Wheel notches of 120 units; each zooms by half a level.
constexpr double kZoomPerNotch = 0.5;
// A double-click-drag of this many pixels down zooms in by one level.
constexpr double kDragZoomPixelsPerLevel = 100;
// Drag positions older than this are dropped, so that the fling follows the speed at the end of
// the drag and not its average.
constexpr qint64 kFlingTrailMs = 80;
constexpr double kFlingMinSpeed = 250;  // px/s
constexpr int kFlingDurationMs = 500;
// Multiplied by the release speed this gives the fling's distance: 1000 px/s travels 250 px.
constexpr double kFlingTravelSeconds = 0.25;
constexpr int kZoomButtonInset = 10;
constexpr int kZoomButtonGap = 6;
// The zoom button's shadow margin, so that its face keeps the inset.
constexpr int kZoomButtonMargin = 2;
constexpr qreal kAttributionTextPx = 10;
constexpr qreal kAttributionPadX = 4;
constexpr qreal kAttributionPadY = 1;
const QColor kAttributionText(0, 0, 0, 222);        // black at 87 %
const QColor kAttributionBand(255, 255, 255, 179);  // white at 70 %

// Converts through the camera on each paint, which suits the lines; polygons take the preprojected
// path in drawPolygons instead.
QPolygonF screenPolygon(const MapCamera &camera, const QList<GeoPoint> &points)
{
    QPolygonF polygon;
    polygon.reserve(points.size());
    for (const GeoPoint &point : points)
        polygon.append(camera.toScreen(point));
    return polygon;
}

// Round joins keep sharp corners of an outline from growing long spikes.
QPen roundPen(const QColor &color, int width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

}  // namespace

VornaMap::VornaMap(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_tiles(new TileFetcher(this))
{
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    // Emptying the member first matters: adoptMarkerWidgets deletes widgets found in the old set
    // but not in the new one, and here there is no old set yet.
    adoptMarkerWidgets(std::exchange(m_args.markerWidgets, {}));
    projectPolygons();
    connect(m_tiles, &TileFetcher::tileArrived, this, qOverload<>(&QWidget::update));
    // The source already held goes on being drawn until awaitSource stores the new one.
    connect(&TileSourceResolver::instance(), &TileSourceResolver::sourceReplaced, this, [this] {
        m_tiles->forgetFailures();
        launch(awaitSource());
    });
    // A member may have a parent here: it is destroyed before the QObject base deletes its
    // children, and its destructor takes it off the parent's list.
    m_fling.setParent(this);
    m_fling.setDuration(kFlingDurationMs);
    m_fling.setEasingCurve(QEasingCurve::OutCubic);
    // The animation reports the total offset since its start, while pannedBy takes a step, so the
    // difference is applied: values of 100 and then 130 pan by 30.
    connect(&m_fling, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const QPointF travelled = value.toPointF();
        if (m_camera)
            setCamera(m_camera->pannedBy(travelled - m_flingLast));
        m_flingLast = travelled;
    });
    if (m_args.interactive && m_args.showZoomButtons) {
        const auto zoomBy = [this](bool in) {
            auto controller = std::make_shared<TileMapController>(this);
            // The coroutine lambda captures nothing and takes its state as parameters, which are
            // kept in the coroutine frame. Captures would live in the temporary lambda, which is
            // gone once this statement ends.
            launch([](std::shared_ptr<TileMapController> controller, bool in) -> QCoro::Task<void> {
                if (in)
                    co_await controller->zoomIn();
                else
                    co_await controller->zoomOut();
            }(std::move(controller), in));
        };
        m_zoomIn = new MapZoomButton(
            MapZoomButton::Direction::in, [zoomBy] { zoomBy(true); }, this);
        m_zoomOut = new MapZoomButton(
            MapZoomButton::Direction::out, [zoomBy] { zoomBy(false); }, this);
    }
    // Has to run before the first press, because the drag trail is stamped with this clock's
    // elapsed time.
    m_clock.start();
    launch(awaitSource());
}

VornaMap::~VornaMap() = default;

// Until the resolver answers, m_source keeps its previous value; on a new map that is none, and
// only the background shows where tiles would be.
QCoro::Task<void> VornaMap::awaitSource()
{
    const Owner owner(this);
    const TileSource source = co_await owner.call(TileSourceResolver::instance().resolve());
    m_source = source;
    update();
}

// Widgets are matched to markers by id while painting, so markers and marker widgets can be
// replaced separately.
void VornaMap::setMarkers(QList<MapMarker> markers)
{
    m_args.markers = std::move(markers);
    update();
}

void VornaMap::setPolygons(QList<MapPolygon> polygons)
{
    m_args.polygons = std::move(polygons);
    // Has to follow the assignment: drawPolygons pairs m_worldPolygons with m_args.polygons by
    // index, so both lists must describe the same layer.
    projectPolygons();
    update();
}

// Zoom 0 coordinates hold for any camera, since multiplying them by two to the power of the zoom
// gives world pixels there. The cached image goes too, or a running pan would keep showing the old
// polygons.
void VornaMap::projectPolygons()
{
    m_polygonImage.reset();
    m_worldPolygons.clear();
    m_worldPolygons.reserve(m_args.polygons.size());
    for (const MapPolygon &polygon : std::as_const(m_args.polygons)) {
        QPolygonF corners;
        corners.reserve(polygon.points.size());
        for (const GeoPoint &point : polygon.points)
            corners.append(WebMercator::project(point, 0));
        // Taken in a statement of its own, before the corners are moved out on the next line.
        const QRectF bounds = corners.boundingRect();
        m_worldPolygons.append({std::move(corners), bounds});
    }
}

void VornaMap::setPolylines(QList<MapPolyline> polylines)
{
    m_args.polylines = std::move(polylines);
    update();
}

void VornaMap::setMarkerWidgets(QHash<QString, QWidget *> widgets)
{
    adoptMarkerWidgets(std::move(widgets));
    update();
}

// The map owns the widgets it adopts. Passing a new set deletes the earlier widgets that are
// missing from it, so a caller must not keep pointers to those.
void VornaMap::adoptMarkerWidgets(QHash<QString, QWidget *> widgets)
{
    // Compares the widgets and not their ids, so a widget that moves to another marker id
    // survives.
    for (auto it = m_args.markerWidgets.cbegin(); it != m_args.markerWidgets.cend(); ++it) {
        if (!widgets.values().contains(it.value()))
            delete it.value();
    }
    for (QWidget *widget : std::as_const(widgets)) {
        // Drawn by the map in the markers' order, never shown as a child of its own.
        widget->setParent(this);
        widget->hide();
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->resize(kMarkerWidgetSide, kMarkerWidgetSide);
    }
    // Stored last, because the deletion loop above needs the previous set.
    m_args.markerWidgets = std::move(widgets);
}

// Compares with the previous camera before replacing it. Going from zoom 12 to 12 at the same size
// counts as panning and allows the polygon image; going from 12 to 12.5 does not.
void VornaMap::setCamera(const MapCamera &camera)
{
    m_panning = m_camera && m_camera->zoom() == camera.zoom() && m_camera->size() == size();
    m_camera = camera.resized(size());
    update();
}

std::shared_ptr<VornaMapController> VornaMap::controller()
{
    return std::make_shared<TileMapController>(this);
}

void VornaMap::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placeZoomButtons();
    // Later resizes keep the camera and adapt it to the new size; the initial position is used
    // once.
    if (m_camera) {
        m_camera = m_camera->resized(size());
        return;
    }
    // An empty size leaves the camera unset, and the next resize tries again.
    if (width() <= 0 || height() <= 0)
        return;
    m_camera = MapCamera(m_args.initialCamera, size());
    if (m_args.onMapCreated) {
        // Runs from the event loop, after the layout has finished, and is dropped if the map is
        // destroyed first. The exchange empties the callback, so it runs at most once.
        QTimer::singleShot(0, this, [this] {
            if (auto onMapCreated = std::exchange(m_args.onMapCreated, {}))
                onMapCreated(controller());
        });
    }
}

void VornaMap::placeZoomButtons()
{
    // Both buttons are created together, so checking one is enough.
    if (!m_zoomIn)
        return;
    // The shadow margin is added back so that the button's face, not its outer edge, sits 10 px
    // from the map's right edge.
    const int x = width() - kZoomButtonInset - m_zoomIn->width() + kZoomButtonMargin;
    const int y = kZoomButtonInset - kZoomButtonMargin;
    m_zoomIn->move(x, y);
    // Both facing shadow margins are taken off, which leaves 6 px between the two faces.
    m_zoomOut->move(x, y + m_zoomIn->height() - 2 * kZoomButtonMargin + kZoomButtonGap);
}

// Picks the nearest whole zoom level and scales its tiles to the camera's fractional zoom.
QList<VornaMap::PlacedTile> VornaMap::visibleTiles() const
{
    if (!m_camera)
        return {};
    const int tileZoom = int(std::clamp(std::round(m_camera->zoom()), 0.0, MapCamera::kMaxZoom));
    // World pixels of the tile level per screen pixel. At zoom 12.4 level 12 is used and this is
    // about 0.76, so tiles are drawn about 1.32 times their size.
    const double worldPerScreen = std::exp2(tileZoom - m_camera->zoom());
    const QPointF topLeft = m_camera->worldTopLeft(tileZoom);
    const double tile = WebMercator::kTileSize;
    const int count = 1 << tileZoom;
    const int firstX = int(std::floor(topLeft.x() / tile));
    const int lastX = int(std::floor((topLeft.x() + width() * worldPerScreen) / tile));
    // Rows stop at the top and bottom of the world, whereas columns may run past its sides and
    // wrap around.
    const int firstY = std::max(0, int(std::floor(topLeft.y() / tile)));
    const int lastY =
        std::min(count - 1, int(std::floor((topLeft.y() + height() * worldPerScreen) / tile)));
    QList<PlacedTile> tiles;
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            const QRectF rect((x * tile - topLeft.x()) / worldPerScreen,
                              (y * tile - topLeft.y()) / worldPerScreen, tile / worldPerScreen,
                              tile / worldPerScreen);
            // The remainder of a negative number is negative in C++, hence the added count: with 4
            // columns, x = -1 becomes 3. The rectangle keeps the unwrapped x, so the repeated tile
            // lands beside the world's edge.
            tiles.append({tileZoom, ((x % count) + count) % count, y, rect});
        }
    }
    return tiles;
}

void VornaMap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kBackground));
    if (!m_camera)
        return;
    paintTiles(painter);
    // Switched on only after the tiles, whose fractional edges could otherwise blend with the
    // background and show as seams.
    painter.setRenderHint(QPainter::Antialiasing);
    paintShapes(painter);
    paintMarkers(painter);
    paintAttribution(painter);
}

void VornaMap::paintTiles(QPainter &painter)
{
    if (!m_source || m_source->urlTemplate.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSet<QString> wanted;
    for (const PlacedTile &placed : visibleTiles()) {
        const QUrl url = m_source->urlFor(placed.zoom, placed.x, placed.y);
        wanted.insert(url.toString());
        // A null image leaves the background visible; the fetcher's tileArrived signal brings
        // another paint.
        const QImage image = m_tiles->tile(*m_source, url);
        if (!image.isNull())
            painter.drawImage(placed.rect, image);
    }
    // Called after the loop, when the set covers the whole view, including tiles that are already
    // drawn.
    m_tiles->keepOnly(wanted);
}

void VornaMap::paintShapes(QPainter &painter) const
{
    // World pixels at zoom 0 scale to the camera's zoom.
    const double scale = std::exp2(m_camera->zoom());
    // The view's corner in world pixels at the camera's own zoom, so a scaled corner minus this is
    // a screen position.
    const QPointF origin = m_camera->worldTopLeft(m_camera->zoom());
    if (!m_args.cachePolygonsWhilePanning || !m_panning || m_args.polygons.isEmpty()) {
        // Drops the image as soon as a frame cannot use it, so that a large buffer is not held
        // after a zoom.
        m_polygonImage.reset();
        drawPolygons(painter, origin, scale);
    } else {
        if (!polygonImageFits()) {
            // The view and half a view on every side, drawn as the view itself would be.
            const qreal dpr = devicePixelRatioF();
            // For a 400 × 300 view with its corner at (1000, 1000), the area starts at (800, 850)
            // and measures 800 × 600, so a pan of up to 200 px sideways needs no new image.
            const QRectF area(origin - QPointF(width() / 2, height() / 2), QSizeF(2.0 * width(), 2.0 * height()));
            QImage image((area.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            // A new QImage holds uninitialised pixels, so it must be cleared before drawing.
            image.fill(Qt::transparent);
            QPainter layer(&image);
            layer.setRenderHint(QPainter::Antialiasing);
            drawPolygons(layer, area.topLeft(), scale);
            m_polygonImage = PolygonImage{std::move(image), area, m_camera->zoom(), dpr};
        }
        // Continuing that example, a camera moved 30 px right has its corner at x = 1030 and the
        // image is drawn at x = -230.
        painter.drawImage(m_polygonImage->area.topLeft() - origin, m_polygonImage->image);
    }
    painter.setBrush(Qt::NoBrush);
    for (const MapPolyline &line : m_args.polylines) {
        // A pen of width 0 would still draw a one-pixel line, so such lines are skipped.
        if (line.width <= 0)
            continue;
        painter.setPen(roundPen(line.color, line.width));
        painter.drawPolyline(screenPolygon(*m_camera, line.points));
    }
}

bool VornaMap::polygonImageFits() const
{
    if (!m_polygonImage || m_polygonImage->zoom != m_camera->zoom() ||
        m_polygonImage->dpr != devicePixelRatioF())
        return false;
    const QPointF origin = m_camera->worldTopLeft(m_camera->zoom());
    // Shifted by whole device pixels only, so that it lands on the pixels it was drawn for.
    const QPointF shift = (m_polygonImage->area.topLeft() - origin) * m_polygonImage->dpr;
    // At a pixel ratio of 2 a shift of 10.5 px is 21 device pixels and fits, while 10.25 px is
    // 20.5 and forces a redraw. The tolerance absorbs rounding in the subtraction.
    const bool whole = std::abs(shift.x() - std::round(shift.x())) < 1e-6 &&
                       std::abs(shift.y() - std::round(shift.y())) < 1e-6;
    return whole && m_polygonImage->area.contains(QRectF(origin, QSizeF(size())));
}

// Serves both the widget and the cached image: origin is the world position of the painter's own
// top left corner, the view's in one case and the larger area's in the other.
void VornaMap::drawPolygons(QPainter &painter, const QPointF &origin, double scale) const
{
    // A polygon wholly outside the painter's view is not drawn.
    const QRectF view = painter.device() == this ? QRectF(rect())
                                                 : QRectF(QPointF(), QSizeF(painter.device()->width(), painter.device()->height()) /
                                                                         painter.device()->devicePixelRatioF());
    for (qsizetype i = 0; i < m_args.polygons.size(); ++i) {
        const MapPolygon &polygon = m_args.polygons[i];
        const WorldPolygon &world = m_worldPolygons[i];
        // An outline reaches past the bounds by half its width, so a full width is a sufficient
        // margin.
        const qreal margin = polygon.strokeWidth;
        const QRectF bounds(world.bounds.topLeft() * scale - origin, world.bounds.size() * scale);
        if (!bounds.adjusted(-margin, -margin, margin, margin).intersects(view))
            continue;
        QPolygonF screen(world.corners.size());
        for (qsizetype k = 0; k < world.corners.size(); ++k)
            screen[k] = world.corners[k] * scale - origin;
        painter.setPen(polygon.strokeWidth > 0 ? roundPen(polygon.strokeColor, polygon.strokeWidth)
                                               : QPen(Qt::NoPen));
        painter.setBrush(polygon.fillColor);
        // Odd-even filling leaves areas enclosed twice by the outline unfilled.
        painter.drawPolygon(screen, Qt::OddEvenFill);
    }
}

void VornaMap::paintMarkers(QPainter &painter)
{
    // Widened by 48 px because a marker whose point is just outside can still reach in: a widget
    // extends 24 px from its point and the pin 40 px above it.
    const QRectF view = QRectF(rect()).adjusted(-kMarkerWidgetSide, -kMarkerWidgetSide,
                                                kMarkerWidgetSide, kMarkerWidgetSide);
    for (const MapMarker &marker : std::as_const(m_args.markers)) {
        const QPointF at = m_camera->toScreen(marker.position);
        if (!view.contains(at))
            continue;
        if (QWidget *widget = m_args.markerWidgets.value(marker.id)) {
            // Rounded to whole pixels: a point at (100.3, 50) puts the corner at (76, 26).
            const QPoint corner =
                (at - QPointF(kMarkerWidgetSide, kMarkerWidgetSide) / 2).toPoint();
            if (auto *drawing = dynamic_cast<MapMarkerDrawing *>(widget)) {
                drawing->paintMarker(painter,
                                     QRectF(corner, QSizeF(kMarkerWidgetSide, kMarkerWidgetSide)));
                continue;
            }
            // Leaving out DrawWindowBackground keeps the map visible behind the widget's content.
            widget->render(&painter, painter.deviceTransform().map(corner), QRegion(),
                           QWidget::DrawChildren);
            continue;
        }
        // The bottom centre of the box is the marker's point: for (100, 80) the box runs from (80,
        // 40) to (120, 80).
        const QRectF box(at.x() - kPinSize / 2.0, at.y() - kPinSize, kPinSize, kPinSize);
        paintVornaIcon(painter, box, VornaIcon{QStringLiteral("location_on")}, kPinSize,
                       readableOn(QColor::fromRgba(kPinColor), QColor::fromRgba(kPinGround),
                                  theme().markContrast));
    }
}

void VornaMap::paintAttribution(QPainter &painter) const
{
    if (!m_source || m_source->urlTemplate.isEmpty() || m_source->attribution.isEmpty())
        return;
    QFont font = painter.font();
    // Follows the text scale, so 1.5 gives 15 px; the lower bound is there because a pixel size
    // must be positive.
    font.setPixelSize(std::max(1, int(std::round(kAttributionTextPx * textScale()))));
    const QFontMetricsF metrics(font);
    const qreal room = width() - 2 * kAttributionPadX;
    const QString text = metrics.elidedText(m_source->attribution, Qt::ElideRight, room);
    const QSizeF band(metrics.horizontalAdvance(text) + 2 * kAttributionPadX,
                      metrics.height() + 2 * kAttributionPadY);
    const QRectF box(QPointF(width() - band.width(), height() - band.height()), band);
    painter.fillRect(box, kAttributionBand);
    painter.setFont(font);
    painter.setPen(kAttributionText);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// Polygons without a callback let the tap through to later ones. When a polygon takes the tap, the
// map's own onTap is not called.
void VornaMap::handleTap(const GeoPoint &point)
{
    const GeoPoint tapped(point.latitude(), point.longitude());
    for (const MapPolygon &polygon : m_args.polygons) {
        if (polygon.onTap && polygonContains(polygon.points, tapped)) {
            polygon.onTap();
            return;
        }
    }
    if (m_args.onTap)
        m_args.onTap(tapped);
}

void VornaMap::zoomAbout(double zoom, const QPointF &anchor)
{
    if (m_camera)
        setCamera(m_camera->zoomedAbout(zoom, anchor));
}

void VornaMap::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return KitWidget::mousePressEvent(event);
    m_fling.stop();
    // Set on a non-interactive map as well, since taps work there too.
    m_gesture = Gesture::pressed;
    m_pressPos = m_lastPos = event->position();
    // Starts a new trail with the press itself, so no position from an earlier drag affects the
    // fling.
    m_trail = {{m_clock.elapsed(), event->position()}};
    event->accept();
}

void VornaMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_args.interactive || !m_camera)
        return KitWidget::mouseDoubleClickEvent(event);
    m_fling.stop();
    // Qt sends this in place of the second press. The release then decides: unmoved it zooms in
    // one level, while a drag in between zooms continuously.
    m_gesture = Gesture::doublePressed;
    m_pressPos = m_lastPos = event->position();
    m_dragZoomStart = m_camera->zoom();
    event->accept();
}

void VornaMap::mouseMoveEvent(QMouseEvent *event)
{
    if (m_gesture == Gesture::none)
        return KitWidget::mouseMoveEvent(event);
    const QPointF pos = event->position();
    // The distance is the sum of both axes, so 3 px across and 2 px down already counts as moved.
    const bool moved = (pos - m_pressPos).manhattanLength() > kTapSlop;
    if (m_args.interactive && m_camera) {
        if (m_gesture == Gesture::pressed && moved)
            m_gesture = Gesture::dragging;
        else if (m_gesture == Gesture::doublePressed && moved)
            m_gesture = Gesture::dragZooming;
        if (m_gesture == Gesture::dragging) {
            setCamera(m_camera->pannedBy(pos - m_lastPos));
            m_trail.append({m_clock.elapsed(), pos});
            // Keeps at least two positions, the fewest from which a speed can be worked out.
            while (m_trail.size() > 2 && m_clock.elapsed() - m_trail.first().first > kFlingTrailMs)
                m_trail.removeFirst();
        } else if (m_gesture == Gesture::dragZooming) {
            // Measured from the press and the starting zoom, so steps do not accumulate errors:
            // 150 px down from zoom 12 gives 13.5.
            zoomAbout(m_dragZoomStart + (pos.y() - m_pressPos.y()) / kDragZoomPixelsPerLevel,
                      m_pressPos);
        }
    } else if (moved) {
        // A non-interactive map does not pan, but leaving the pressed state keeps the release from
        // counting as a tap.
        m_gesture = Gesture::dragging;
    }
    m_lastPos = pos;
    event->accept();
}

void VornaMap::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_gesture == Gesture::none)
        return KitWidget::mouseReleaseEvent(event);
    // Cleared before acting, so that a tap callback finds no gesture in progress.
    const Gesture gesture = std::exchange(m_gesture, Gesture::none);
    if (gesture == Gesture::pressed && m_camera)
        handleTap(m_camera->latLngAt(event->position()));
    else if (gesture == Gesture::doublePressed && m_camera)
        zoomAbout(m_camera->zoom() + 1.0, event->position());
    else if (gesture == Gesture::dragging && m_args.interactive && m_trail.size() >= 2) {
        const auto &[startMs, startPos] = m_trail.first();
        const qint64 spanMs = m_clock.elapsed() - startMs;
        // A pause before the release makes the span grow, and beyond 160 ms there is no fling.
        // Moving 80 px in 80 ms gives 1000 px/s.
        if (spanMs > 0 && spanMs <= 2 * kFlingTrailMs)
            startFling((event->position() - startPos) * 1000.0 / double(spanMs));
    }
    event->accept();
}

void VornaMap::startFling(const QPointF &velocity)
{
    if (reducedMotion() || std::hypot(velocity.x(), velocity.y()) < kFlingMinSpeed)
        return;
    // Reset before starting, because the new animation counts its offset from zero again.
    m_flingLast = {};
    m_fling.setStartValue(QPointF());
    m_fling.setEndValue(velocity * kFlingTravelSeconds);
    m_fling.start();
}

void VornaMap::wheelEvent(QWheelEvent *event)
{
    // Ignoring the event passes it on to the parent, so a page around the map can scroll.
    if (!m_args.interactive || !m_camera || event->angleDelta().y() == 0)
        return event->ignore();
    // A full notch of 120 zooms by half a level, and a finer step of 30 by an eighth.
    const double notches = event->angleDelta().y() / 120.0;
    zoomAbout(m_camera->zoom() + notches * kZoomPerNotch, event->position());
    event->accept();
}

bool VornaMap::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture && m_args.interactive && m_camera) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports a relative change in scale, and the logarithm turns it into
            // levels: 0.1 adds about 0.14.
            zoomAbout(m_camera->zoom() + std::log2(1.0 + gesture->value()), gesture->position());
            return true;
        }
    }
    return KitWidget::event(event);
}

}  // namespace vorna
