#include "coverage_map_widget.h"

#include "core/bloc/owner.h"
#include "core/illustration/igniting_flame.h"
#include "core/location/coverage_areas.h"
#include "core/location/coverage_repository.h"
#include "core/widget/map/vorna_map.h"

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
constexpr double kCoverageMapFill = 0.7;
constexpr double kCoverageMapMinSpan = 0.0005;
constexpr double kCoverageMapTile = 256;
constexpr double kCoverageMapMinZoom = 5;
constexpr double kCoverageMapMaxZoom = 15;
constexpr double kCoverageMapHomeZoom = 6.5;
constexpr int kCoverageMapFallbackWidth = 360;
const GeoPoint kCoverageMapHome{27.7172, 85.324};

}  // namespace

CoverageMapWidget::CoverageMapWidget(int height, QWidget *parent)
    : QWidget(parent)
    , m_loader(new IgnitingFlame(kCoverageMapLoader))
{
    setFixedHeight(height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_loader, 0, Qt::AlignCenter);
    launch(load());
}

MapCameraPosition CoverageMapWidget::cameraFor(const QList<CoverageItem> &items, double width,
                                               double height)
{
    QList<GeoPoint> points;
    for (const CoverageItem &item : items)
        points += polygonToLatLngs(item.polygon());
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
    const double latSpan = std::max((maxLat->latitude() - minLat->latitude()) /
                                        std::cos(target.latitude() * std::numbers::pi / 180),
                                    kCoverageMapMinSpan);
    const double zoomX = std::log2(width * kCoverageMapFill * 360 / (lngSpan * kCoverageMapTile));
    const double zoomY = std::log2(height * kCoverageMapFill * 360 / (latSpan * kCoverageMapTile));
    return {target, std::clamp(std::min(zoomX, zoomY), kCoverageMapMinZoom, kCoverageMapMaxZoom)};
}

QCoro::Task<void> CoverageMapWidget::load()
{
    const Owner owner(this);
    CoverageRepository repository;
    // Never fails: the stored copy, or no areas.
    QCoro::Task<QList<CoverageItem>> fetching = repository.fetchCoverageItems();
    m_items = co_await owner.call(std::move(fetching));
    m_loading = false;
    showMap();
}

void CoverageMapWidget::showMap()
{
    m_loader->hide();
    // Before the first layout the box is taken as a phone's width.
    const int boxWidth = width() > 0 ? width() : kCoverageMapFallbackWidth;
    m_map = new VornaMap({.initialCamera = cameraFor(m_items, boxWidth, height()),
                          .polygons = CoverageRepository::buildPolygons(m_items),
                          .interactive = true,
                          .showZoomButtons = true},
                         this);
    layout()->addWidget(m_map);
    clipMap();
}

void CoverageMapWidget::clipMap()
{
    if (!m_map)
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, width(), height()), kCoverageMapRadius, kCoverageMapRadius);
    m_map->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

void CoverageMapWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    clipMap();
}

}  // namespace vorna
