#pragma once

#include "map_camera_position.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace vorna {

// The camera of a laid-out map: what it looks at and the size of the map in logical
// pixels. Zoom stays within [0, kMaxZoom]; no rotation.
class MapCamera final
{
public:
    static constexpr double kMaxZoom = 20.0;
    // fitted() stops here, so that close points are not shown at street-corner zoom.
    static constexpr double kMaxFitZoom = 18.0;
    // One point framed alone is shown at this zoom.
    static constexpr double kSinglePointZoom = 16.0;

    MapCamera(MapCameraPosition position, QSizeF size);

    const MapCameraPosition &position() const { return m_position; }
    GeoPoint center() const { return m_position.target; }
    double zoom() const { return m_position.zoom; }
    QSizeF size() const { return m_size; }

    // Map-local logical pixels of a point, and back.
    QPointF toScreen(const GeoPoint &point) const;
    GeoPoint latLngAt(const QPointF &screen) const;
    // Top-left corner of the view in world pixels at zoom.
    QPointF worldTopLeft(double zoom) const;

    MapCamera resized(QSizeF size) const;
    MapCamera movedTo(const GeoPoint &target, double zoom) const;
    // Keeps the point under anchor where it is.
    MapCamera zoomedAbout(double zoom, const QPointF &anchor) const;
    // Moves the content by delta screen pixels (a drag).
    MapCamera pannedBy(const QPointF &delta) const;
    // All points inside the view less padding on every side, at the largest zoom that
    // allows it up to kMaxFitZoom; one point at kSinglePointZoom; no points: unchanged.
    MapCamera fitted(const QList<GeoPoint> &points, double padding) const;

private:
    static double clampedZoom(double zoom);

    MapCameraPosition m_position;
    QSizeF m_size;
};

}  // namespace vorna
