#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <map>
#include <optional>

namespace vorna {

// The server's answer to one post of positions.
struct PositionPostResult final
{
    std::optional<qint64> accepted{};
    // Index of a refused point to the server's code for it.
    std::map<qint64, QString> rejected{};
    // The pace the server asks for, in milliseconds.
    std::optional<qint64> intervalMs{};

    bool operator==(const PositionPostResult &) const = default;

    static PositionPostResult fromMap(const nlohmann::ordered_json &map);
};

}  // namespace vorna
