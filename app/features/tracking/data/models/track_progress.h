#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

#include <optional>

namespace vorna {

// How much of the delivery is still ahead, as the server reckons it.
struct TrackProgress final
{
    std::optional<qint64> remainingM{};
    std::optional<qint64> remainingS{};
    // True unless the server sends exactly false.
    bool approx = true;
    bool arrived = false;

    // None for a value that is not an object.
    static std::optional<TrackProgress> fromMap(const nlohmann::ordered_json &value);

    bool operator==(const TrackProgress &) const = default;
};

}  // namespace vorna
