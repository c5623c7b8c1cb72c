#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace vorna {

// A point of a track document in degrees.
struct TrackLatLng final
{
    double lat = 0;
    double lng = 0;

    // An object with both "lat" and "lng" as numbers; none for anything else.
    static std::optional<TrackLatLng> fromMap(const nlohmann::ordered_json &value);

    bool operator==(const TrackLatLng &) const = default;
};

}  // namespace vorna
