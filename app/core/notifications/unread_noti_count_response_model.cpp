/*
 * Converts between the "unreadCount" member of a JSON map and an int; reading checks the member's
 * type first and then brings the value into the range of int.
 */
#include "unread_noti_count_response_model.h"

#include "core/network/json_read.h"

#include <algorithm>
#include <limits>

namespace vorna {

UnreadNotiCountResponseModel
UnreadNotiCountResponseModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json *count = json_read::member(map, "unreadCount");
    // A missing member and a wrong type, such as 3.0 or "3", end in the same error.
    if (!count || !count->is_number_integer())
        throw ModelFormatError("unreadCount");
    // For example, a value of 3000000000 is returned as 2147483647.
    const qint64 value = json_read::strictInteger(map, "unreadCount", 0);
    // A count beyond the range of int is held at its end.
    return {.unreadCount = int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()))};
}

nlohmann::ordered_json UnreadNotiCountResponseModel::toMap() const
{
    return {{"unreadCount", unreadCount}};
}

}  // namespace vorna
