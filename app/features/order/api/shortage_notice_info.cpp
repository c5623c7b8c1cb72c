/*
 * Converts a shortage notice from and to a JSON map with the same two keys.
 */
#include "shortage_notice_info.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

ShortageNoticeInfo ShortageNoticeInfo::fromMap(const ordered_json &map)
{
    return {.reason = json_read::optionalText(map, "reason"),
            .customText = json_read::text(map, "customText")};
}

ordered_json ShortageNoticeInfo::toMap() const
{
    // A default-constructed ordered_json is null, so "reason" is written even without a value.
    return {{"reason", reason ? ordered_json(reason->toStdString()) : ordered_json()},
            {"customText", customText.toStdString()}};
}

}  // namespace vorna
