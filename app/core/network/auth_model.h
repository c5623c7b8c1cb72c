#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The legacy API's answer to a session renewal.
struct AuthModel final
{
    QString authToken;
    QString refToken;

    // Both keys must hold texts; none otherwise.
    static std::optional<AuthModel> fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AuthModel &) const = default;
};

}  // namespace vorna
