/*
 * Builds a GeoJSON Polygon from drawn corners: the ring is turned counter-clockwise first and
 * closed afterwards, so the closing position repeats the first corner.
 */
#include "service_area_payload.h"

#include "service_area_ring.h"

#include <nlohmann/json.hpp>

namespace vorna {

nlohmann::ordered_json serviceAreaPolygonPayload(const QList<GeoPoint> &points)
{
    const QList<GeoPoint> ring = counterClockwise(points);
    nlohmann::ordered_json positions = nlohmann::ordered_json::array();
    for (const GeoPoint &point : ring)
        positions.push_back({point.longitude(), point.latitude()});
    if (!ring.isEmpty())
        positions.push_back({ring.first().longitude(), ring.first().latitude()});
    // The extra array is the list of rings; it holds the outer one alone, so the area has no
    // holes.
    return {{"type", "Polygon"}, {"coordinates", nlohmann::ordered_json::array({positions})}};
}

}  // namespace vorna
