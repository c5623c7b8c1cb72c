#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The payload of a JWT (base64url JSON, no signature check); null when it cannot be
// decoded or is not an object. For display and cache keys only.
nlohmann::ordered_json jwtPayload(const QString &token);

// The token's claim "sub" when it is a non-empty text; empty otherwise.
QString jwtSubject(const QString &token);

// The claim "exp" in milliseconds since the epoch; none when the token cannot be decoded
// or has no numeric expiry.
std::optional<qint64> jwtExpiryMs(const QString &token);

}  // namespace vorna
