/*
 * Reads one activity event from a JSON object and rejects anything else.
 */
#include "activity_event_model.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"

#include <nlohmann/json.hpp>

namespace vorna {

ActivityEventModel ActivityEventModel::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw ModelFormatError("activity");
    ActivityEventModel event;
    event.type = json_read::text(map, "type");
    const std::optional<QDateTime> at = json_read::strictDate(map, "at");
    // With this fallback, two readings of the same undated event can compare unequal.
    event.time = at ? *at : Clock::current().now();
    return event;
}

}  // namespace vorna
