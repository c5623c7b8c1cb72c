#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

#include <optional>

namespace vorna {

// The delivery agent's last known position.
struct TrackPoint final
{
    double lat = 0;
    double lng = 0;
    // Seconds since the position was taken.
    qint64 ageSeconds = 0;
    bool stale = false;

    // An object with "lat" and "lng" as numbers and "at" as a date-time; none otherwise.
    static std::optional<TrackPoint> fromMap(const nlohmann::ordered_json &value);

    bool operator==(const TrackPoint &) const = default;
};

}  // namespace vorna
