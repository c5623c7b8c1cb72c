/*
 * Builds a route from a JSON object. The polyline is required and the length is not: a route
 * without a usable "distanceM" is still returned, with distanceM empty.
 */
#include "track_route_info.h"

#include "track_readers.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

std::optional<TrackRouteInfo> TrackRouteInfo::fromMap(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    QString polyline = json_read::text(value, "polyline");
    if (polyline.isEmpty())
        return std::nullopt;
    return TrackRouteInfo{.polyline = std::move(polyline),
                          .distanceM = track_read::integer(value, "distanceM")};
}

}  // namespace vorna
