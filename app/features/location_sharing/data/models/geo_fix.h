#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>

#include <memory>
#include <optional>

namespace vorna {

// One reading of the device's position.
struct GeoFix final
{
    double latitude = 0;
    double longitude = 0;
    // When the reading was taken.
    QDateTime time{};
    // Horizontal accuracy radius in metres.
    double accuracy = 0;
    std::optional<double> heading{};
    std::optional<double> speed{};

    // {"lat", "lng", "at" (UTC, milliseconds, "Z"), "accuracy", then "heading" and "speed"
    // when known and not negative}.
    nlohmann::ordered_json toJson() const;
};

// One reading shared by the buffers of every order: two fixes are the same only when they
// are the same object.
using GeoFixRef = std::shared_ptr<const GeoFix>;

}  // namespace vorna
