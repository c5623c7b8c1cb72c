#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The payload of a JWT (base64url JSON, signature not checked); null when the token
// cannot be decoded or its payload is not a map.
nlohmann::ordered_json jwtPayload(const QString &token);

// The claim "exp" in milliseconds since the epoch; none when the token cannot be decoded
// or has no numeric expiry.
std::optional<qint64> jwtExpiryMs(const QString &token);

}  // namespace vorna
