/*
 * Turns a finished trace into map corners: simplified first, checked second, converted last.
 */
#include "trace_ring.h"

#include "core/location/polygon_draw.h"
#include "core/widget/map/map_camera.h"

namespace vorna {

TracedRing ringFromTrace(const QList<QPointF> &trace, const MapCamera &camera)
{
    if (trace.size() < 3)
        return {};
    const QList<QPointF> vertices = traceToPolygon(trace);
    // Simplifying can leave fewer vertices than the trace had points, so the count is checked
    // again.
    if (vertices.size() < 3)
        return {};
    // Judged on the simplified outline, still in pixels.
    if (ringSelfIntersects(vertices))
        return {.outcome = TracedRing::Outcome::crossed};
    TracedRing traced{.outcome = TracedRing::Outcome::ring};
    traced.corners.reserve(vertices.size());
    for (const QPointF &vertex : vertices)
        traced.corners.append(camera.latLngAt(vertex));
    return traced;
}

}  // namespace vorna
