#pragma once

#include "geo_point.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QPointF>

#include <optional>

namespace vorna {

// Moves and frames the camera of one map. Every operation completes as soon as the camera
// is set; before the map's first layout, or after the map is gone, it fails with
// std::logic_error (fitBounds of no points never fails).
class VornaMapController
{
public:
    virtual ~VornaMapController() = default;

    // Centres on point at zoom, or at the current zoom.
    virtual QCoro::Task<void> moveTo(GeoPoint point, std::optional<double> zoom = std::nullopt) = 0;
    // No points: nothing; one: moveTo it at zoom 16; more: all inside the map less padding
    // on every side at the largest zoom up to 18.
    virtual QCoro::Task<void> fitBounds(QList<GeoPoint> points, double padding) = 0;
    virtual QCoro::Task<void> zoomIn() = 0;
    virtual QCoro::Task<void> zoomOut() = 0;
    // The point under a map-local position in logical pixels; devicePixelRatio is accepted
    // for callers that have one and not used.
    virtual QCoro::Task<GeoPoint> latLngAt(QPointF position, qreal devicePixelRatio) = 0;
};

}  // namespace vorna
