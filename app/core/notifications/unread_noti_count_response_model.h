#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vorna {

// The server's count of unseen notifications.
struct UnreadNotiCountResponseModel final
{
    int unreadCount = 0;

    // "unreadCount" must hold an integer: anything else throws ModelFormatError.
    static UnreadNotiCountResponseModel fromMap(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toMap() const;

    bool operator==(const UnreadNotiCountResponseModel &) const = default;
};

}  // namespace vorna
