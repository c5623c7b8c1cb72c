/*
 * Reads the agent's position, refusing one without a place or a time.
 */
#include "track_point.h"

#include "track_readers.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

std::optional<TrackPoint> TrackPoint::fromMap(const nlohmann::ordered_json &value)
{
    const std::optional<double> lat = track_read::number(value, "lat");
    const std::optional<double> lng = track_read::number(value, "lng");
    // "at" is only checked, not kept: the age comes from "ageSeconds", which counts as 0 when it
    // is missing.
    if (!lat || !lng || !track_read::date(value, "at"))
        return std::nullopt;
    return TrackPoint{.lat = *lat,
                      .lng = *lng,
                      .ageSeconds = track_read::integer(value, "ageSeconds").value_or(0),
                      .stale = json_read::trueOnly(value, "stale")};
}

}  // namespace vorna
