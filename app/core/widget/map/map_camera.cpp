/*
 * Translates between geographic points and map-local pixels, and derives new cameras from an
 * existing one. Both directions go through world pixels, the Web Mercator plane at a given zoom,
 * with the view's top-left corner as the link between the two. A camera is not changed in place:
 * each operation computes a centre and a zoom and builds another one, and the constructor limits
 * the zoom.
 */
#include "map_camera.h"

#include "web_mercator.h"

#include <algorithm>
#include <cmath>

namespace vorna {

MapCamera::MapCamera(MapCameraPosition position, QSizeF size)
    : m_position{position.target, clampedZoom(position.zoom)}
    , m_size(size)
{}

double MapCamera::clampedZoom(double zoom)
{
    // NaN would pass through std::clamp unchanged, as its comparisons are all false.
    if (!std::isfinite(zoom))
        return 0.0;
    return std::clamp(zoom, 0.0, kMaxZoom);
}

QPointF MapCamera::worldTopLeft(double zoom) const
{
    const QPointF center = WebMercator::project(m_position.target, zoom);
    // World pixels double with each zoom level, so at zoom 2 an 800-pixel-wide view of a camera at
    // zoom 3 spans 400.
    const double scale = std::exp2(zoom - m_position.zoom);
    return center - QPointF(m_size.width(), m_size.height()) * scale / 2.0;
}

QPointF MapCamera::toScreen(const GeoPoint &point) const
{
    return WebMercator::project(point, m_position.zoom) - worldTopLeft(m_position.zoom);
}

GeoPoint MapCamera::latLngAt(const QPointF &screen) const
{
    return WebMercator::unproject(worldTopLeft(m_position.zoom) + screen, m_position.zoom);
}

MapCamera MapCamera::resized(QSizeF size) const
{
    return MapCamera(m_position, size);
}

MapCamera MapCamera::movedTo(const GeoPoint &target, double zoom) const
{
    return MapCamera({target, zoom}, m_size);
}

MapCamera MapCamera::zoomedAbout(double zoom, const QPointF &anchor) const
{
    const GeoPoint fixed = latLngAt(anchor);
    // Limited before projecting, so that the centre is worked out at the zoom the new camera
    // really gets; otherwise the anchor would slip at the zoom limits.
    const double next = clampedZoom(zoom);
    const QPointF offset = anchor - QPointF(m_size.width(), m_size.height()) / 2.0;
    const QPointF center = WebMercator::project(fixed, next) - offset;
    return movedTo(WebMercator::unproject(center, next), next);
}

MapCamera MapCamera::pannedBy(const QPointF &delta) const
{
    // Dragging the content right moves the centre left, hence the minus.
    const QPointF center = WebMercator::project(m_position.target, m_position.zoom) - delta;
    return movedTo(WebMercator::unproject(center, m_position.zoom), m_position.zoom);
}

MapCamera MapCamera::fitted(const QList<GeoPoint> &points, double padding) const
{
    if (points.isEmpty())
        return *this;
    if (points.size() == 1)
        return movedTo(points.first(), kSinglePointZoom);
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const GeoPoint &point : points) {
        const QPointF world = WebMercator::project(point, 0.0);
        left = std::min(left, world.x());
        right = std::max(right, world.x());
        top = std::min(top, world.y());
        bottom = std::max(bottom, world.y());
    }
    const double width = m_size.width() - 2.0 * padding;
    const double height = m_size.height() - 2.0 * padding;
    double zoom = kMaxFitZoom;
    if (width <= 0.0 || height <= 0.0) {
        zoom = 0.0;
    } else {
        // The bounds are in world pixels at zoom 0, so log2 gives the levels needed to fill the
        // room: 2 pixels into 512 is zoom 8. A zero extent sets no limit and avoids a division by
        // zero.
        if (right > left)
            zoom = std::min(zoom, std::log2(width / (right - left)));
        if (bottom > top)
            zoom = std::min(zoom, std::log2(height / (bottom - top)));
    }
    zoom = std::max(zoom, 0.0);
    const GeoPoint center = WebMercator::unproject({(left + right) / 2, (top + bottom) / 2}, 0.0);
    return movedTo(center, zoom);
}

}  // namespace vorna
