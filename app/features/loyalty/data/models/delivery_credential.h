#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// An order's delivery credential: the token its QR code carries exactly as received, and
// the short code read out when the camera will not scan (empty when the server sends none).
struct DeliveryCredential final
{
    QString token{};
    QString code{};

    // "token" must be text and "code" text, null or absent; anything else throws
    // ModelFormatError.
    static DeliveryCredential fromMap(const nlohmann::ordered_json &map);

    bool operator==(const DeliveryCredential &) const = default;
};

}  // namespace vorna
