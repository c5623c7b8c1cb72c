#pragma once

#include "core/widget/map/geo_point.h"

#include <QList>
#include <QPointF>

namespace vorna {

class MapCamera;

// What a finished freehand trace gives.
struct TracedRing final
{
    enum class Outcome {
        nothing,  // too short, or it simplifies to fewer than 3 corners
        crossed,  // the outline crosses itself
        ring,
    };

    Outcome outcome = Outcome::nothing;
    QList<GeoPoint> corners{};
};

// The trace (map-local logical pixels, in drawing order) as corners: simplified to at most 60
// and converted to positions with the one camera it was drawn under, so that a camera that
// moves meanwhile cannot bend the ring.
TracedRing ringFromTrace(const QList<QPointF> &trace, const MapCamera &camera);

}  // namespace vorna
