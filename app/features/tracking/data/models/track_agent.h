#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The delivery agent as a track names them.
struct TrackAgent final
{
    QString name{};
    // None when absent or empty.
    std::optional<QString> phone{};

    // None for a value that is not an object.
    static std::optional<TrackAgent> fromMap(const nlohmann::ordered_json &value);

    bool operator==(const TrackAgent &) const = default;
};

}  // namespace vorna
