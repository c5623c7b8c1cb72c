#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The road route to the customer's door: an encoded polyline (precision 1e5) and its length.
struct TrackRouteInfo final
{
    QString polyline{};
    std::optional<qint64> distanceM{};

    // An object whose "polyline" has a non-empty text; none otherwise.
    static std::optional<TrackRouteInfo> fromMap(const nlohmann::ordered_json &value);

    bool operator==(const TrackRouteInfo &) const = default;
};

}  // namespace vorna
