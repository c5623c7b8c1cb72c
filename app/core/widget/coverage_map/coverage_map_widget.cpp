/*
 * Loads the service areas, then swaps the flame for either a map with its own overlays or the text
 * of the failure. The constructor starts load(), which fills m_items before it calls showMap() or
 * showError(); the camera and the tap handlers are worked out from that list. The overlays are
 * placed by hand over the map, so placeOverlays() and clipMap() run once when the map is built and
 * again on each resize.
 */
#include "coverage_map_widget.h"

#include "core/bloc/owner.h"
#include "core/illustration/igniting_flame.h"
#include "core/location/coverage_areas.h"
#include "core/location/coverage_repository.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/map/map_zoom_button.h"
#include "core/widget/map/vorna_map.h"
#include "core/widget/map/vorna_map_controller.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QPainter>

#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorna {

namespace {

constexpr int kCoverageMapLoader = 28;
constexpr int kCoverageMapRadius = 10;
// The share of the box the areas may fill, which leaves about 15 % free on either side.
constexpr double kCoverageMapFill = 0.7;
// The least span in degrees: a single point spans 0, and the zoom formula divides by the span.
constexpr double kCoverageMapMinSpan = 0.0005;
constexpr double kCoverageMapTile = 256;
constexpr double kCoverageMapMinZoom = 5;
constexpr double kCoverageMapMaxZoom = 15;
constexpr double kCoverageMapHomeZoom = 6.5;
constexpr int kCoverageMapFallbackWidth = 360;
const GeoPoint kCoverageMapHome{27.7172, 85.324};
constexpr int kCoverageMapInset = 12;
constexpr int kCoverageMapZoomGap = 4;
constexpr int kAreaSheetPadding = 24;
constexpr qreal kAreaSheetRadius = 20;
constexpr qreal kAreaSheetNameSize = 16;
// 179 of 255, about 70 % opaque.
constexpr int kOfflineLabelAlpha = 0xB3;

// The small dark label over a stored copy of the areas.
class OfflineTag final : public QWidget
{
public:
    explicit OfflineTag(QWidget *parent)
        : QWidget(parent)
        , m_text(new KitText({.key = &l10n::offline,
                              .style = [](const VornaTheme &) { return xsSemibold(Qt::white); }},
                             this))
    {
        m_text->move(8, 3);
        m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Taps and drags on the label reach the map under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void fit()
    {
        // Half of the added 16 and 6 px is the offset at which the constructor put the text, so
        // the margins match on opposite sides.
        m_text->adjustSize();
        resize(m_text->width() + 16, m_text->height() + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, kOfflineLabelAlpha));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    KitText *m_text;
};

// The sheet's panel in the brand's dark red: who serves the area, and their phone.
class AreaSheetPanel final : public QWidget
{
public:
    explicit AreaSheetPanel(const CoverageItem &item)
    {
        // Copied into the text's function, which can run after item is gone.
        const QString name = item.businessName();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(kAreaSheetPadding, kAreaSheetPadding, kAreaSheetPadding,
                                   kAreaSheetPadding);
        column->setSpacing(6);
        column->addWidget(new KitText(
            {.key = [name](const QWidget *c) -> QString { return l10n::servedByBusiness(c, name); },
             .style = [](const VornaTheme &) {
                 TextStyle style = mdSemibold(VornaColors::brandGold);
                 style.size = kAreaSheetNameSize;
                 return style;
             }}));
        if (!item.businessPhone().isEmpty())
            column->addWidget(new KitText(
                {.text = item.businessPhone(),
                 .style = [](const VornaTheme &) { return smRegular(Qt::white); }}));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VornaColors::brandMaroon);
        QPainterPath panel;
        // The shape reaches 20 px past the bottom edge, where the widget clips it, so only the top
        // corners come out rounded.
        panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kAreaSheetRadius), kAreaSheetRadius,
                             kAreaSheetRadius);
        painter.drawPath(panel);
    }
};

}  // namespace

CoverageMapWidget::CoverageMapWidget(int height, QWidget *parent)
    : QWidget(parent)
    , m_loader(new IgnitingFlame(kCoverageMapLoader))
{
    // With the height fixed here, height() is right even before the first layout; only the width
    // needs a fallback in showMap().
    setFixedHeight(height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_loader, 0, Qt::AlignCenter);
    launch(load());
}

// Takes the bounding box of all the areas' points, centres the camera on it and picks the zoom at
// which the tighter side still fits.
MapCameraPosition CoverageMapWidget::cameraFor(const QList<CoverageItem> &items, double width,
                                               double height)
{
    QList<GeoPoint> points;
    for (const CoverageItem &item : items)
        points += polygonToLatLngs(item.polygon());
    // Without a point the minimum and maximum below would be end iterators, which must not be
    // read.
    if (points.isEmpty())
        return {kCoverageMapHome, kCoverageMapHomeZoom};
    const auto [minLat, maxLat] =
        std::minmax_element(points.begin(), points.end(), [](const GeoPoint &a, const GeoPoint &b) {
            return a.latitude() < b.latitude();
        });
    const auto [minLng, maxLng] =
        std::minmax_element(points.begin(), points.end(), [](const GeoPoint &a, const GeoPoint &b) {
            return a.longitude() < b.longitude();
        });
    // The point clamps the latitude and wraps the longitude.
    const GeoPoint target((minLat->latitude() + maxLat->latitude()) / 2,
                          (minLng->longitude() + maxLng->longitude()) / 2);
    const double lngSpan = std::max(maxLng->longitude() - minLng->longitude(), kCoverageMapMinSpan);
    // Mercator stretches latitude by 1 / cos(latitude): at 60 degrees north, one degree of
    // latitude takes the room of two degrees of longitude. The division makes both spans
    // comparable.
    const double latSpan = std::max((maxLat->latitude() - minLat->latitude()) /
                                        std::cos(target.latitude() * std::numbers::pi / 180),
                                    kCoverageMapMinSpan);
    // At zoom z the world is 256 * 2^z px wide for 360 degrees. A box 360 px wide and a span of
    // 0.5 degrees give log2(360 * 0.7 * 360 / (0.5 * 256)) = log2(708.75), about zoom 9.5.
    const double zoomX = std::log2(width * kCoverageMapFill * 360 / (lngSpan * kCoverageMapTile));
    const double zoomY = std::log2(height * kCoverageMapFill * 360 / (latSpan * kCoverageMapTile));
    // The smaller zoom fits both sides. A single point would ask for about 19.4 in a box of 360 by
    // 360 px and is held at 15.
    return {target, std::clamp(std::min(zoomX, zoomY), kCoverageMapMinZoom, kCoverageMapMaxZoom)};
}

QCoro::Task<void> CoverageMapWidget::load()
{
    const Owner owner(this);
    CoverageRepository repository;
    // Never fails: the areas, else the stored copy, else none with the failure's code.
    QCoro::Task<CoverageAreas> fetching = repository.fetchCoverageAreas();
    const CoverageAreas areas = co_await owner.call(std::move(fetching));
    m_items = areas.items;
    m_loading = false;
    // Only a stored copy without areas shows the error. An empty list that is not from the store
    // still gets the map, at the home camera.
    if (areas.fromStoredCopy && m_items.isEmpty())
        co_return showError(areas.failureCode.value_or(QString()));
    m_fromCache = areas.fromStoredCopy;
    showMap();
}

void CoverageMapWidget::showError(const QString &code)
{
    // A hidden widget takes no room in the layout, so the text gets the whole box.
    m_loader->hide();
    m_error = new KitText({.key = [code](const QWidget *c) { return messageCode(code, c); },
                           .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); },
                           .alignment = Qt::AlignCenter});
    layout()->addWidget(m_error);
}

void CoverageMapWidget::showMap()
{
    m_loader->hide();
    // Before the first layout the box is taken as a phone's width.
    const int boxWidth = width() > 0 ? width() : kCoverageMapFallbackWidth;
    QList<MapPolygon> polygons = CoverageRepository::buildPolygons(m_items);
    for (MapPolygon &polygon : polygons) {
        // The id carries the item's index: "coverage_3" gives 3, which picks m_items[3]. An index
        // out of range yields a default item instead of a crash.
        const int index = polygon.id.mid(QStringLiteral("coverage_").size()).toInt();
        const CoverageItem item = m_items.value(index);
        // The item is captured by value, so a later tap does not depend on m_items.
        polygon.onTap = [this, item] { openAreaSheet(item); };
    }
    // The areas are framed for the size the box has now; resizeEvent() moves the overlays and the
    // mask but does not frame them again.
    m_map = new VornaMap({.initialCamera = cameraFor(m_items, boxWidth, height()),
                          .polygons = std::move(polygons),
                          .onMapCreated =
                              [this](std::shared_ptr<VornaMapController> controller) {
                                  m_controller = std::move(controller);
                              },
                          .interactive = true,
                          .showZoomButtons = false},
                         this);
    layout()->addWidget(m_map);
    if (m_fromCache) {
        auto *tag = new OfflineTag(this);
        tag->fit();
        m_offline = tag;
    }
    m_zoomIn = new MapZoomButton(MapZoomButton::Direction::in, [this] { zoom(true); }, this);
    m_zoomOut = new MapZoomButton(MapZoomButton::Direction::out, [this] { zoom(false); }, this);
    m_zoomIn->setFixedSize(kZoomButtonSide, kZoomButtonSide);
    m_zoomOut->setFixedSize(kZoomButtonSide, kZoomButtonSide);
    // The widget may already have its final size, and then no resize event would come to do these
    // two steps.
    clipMap();
    placeOverlays();
}

void CoverageMapWidget::zoom(bool in)
{
    // Before the map exists the buttons do nothing.
    if (!m_controller)
        return;
    launch(in ? m_controller->zoomIn() : m_controller->zoomOut());
}

void CoverageMapWidget::openAreaSheet(const CoverageItem &item)
{
    VornaSheet::open(this, new AreaSheetPanel(item));
}

void CoverageMapWidget::placeOverlays()
{
    // A resize can come before the map is built, when the overlays are still null.
    if (m_offline) {
        m_offline->move(kCoverageMapInset, kCoverageMapInset);
        m_offline->raise();
    }
    // Both buttons are made together, so one check covers both. In a box 360 px wide they sit at x
    // = 304, with y = 12 and y = 60.
    if (m_zoomIn) {
        const int left = width() - kCoverageMapInset - kZoomButtonSide;
        m_zoomIn->move(left, kCoverageMapInset);
        m_zoomOut->move(left, kCoverageMapInset + kZoomButtonSide + kCoverageMapZoomGap);
        m_zoomIn->raise();
        m_zoomOut->raise();
    }
}

void CoverageMapWidget::clipMap()
{
    if (!m_map)
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, width(), height()), kCoverageMapRadius, kCoverageMapRadius);
    // The map fills the widget from (0, 0), so the widget's own size serves for the mask. A mask
    // cuts whole pixels, so the corners are not antialiased.
    m_map->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

void CoverageMapWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    clipMap();
    placeOverlays();
}

}  // namespace vorna
