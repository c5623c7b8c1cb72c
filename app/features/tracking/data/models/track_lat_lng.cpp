/*
 * Reads a coordinate pair, whole or not at all.
 */
#include "track_lat_lng.h"

#include "track_readers.h"

#include <nlohmann/json.hpp>

namespace vorna {

std::optional<TrackLatLng> TrackLatLng::fromMap(const nlohmann::ordered_json &value)
{
    const std::optional<double> lat = track_read::number(value, "lat");
    const std::optional<double> lng = track_read::number(value, "lng");
    // {"lat": 27.7} alone gives none; filling in 0 for the missing half would place the point
    // somewhere false.
    if (!lat || !lng)
        return std::nullopt;
    return TrackLatLng{.lat = *lat, .lng = *lng};
}

}  // namespace vorna
