/*
 * Reads where a tapped advertisement leads, with "none" as the default type.
 */
#include "ad_target.h"

#include "core/network/json_read.h"

namespace vorna {

AdTarget AdTarget::fromMap(const nlohmann::ordered_json &map)
{
    return {.type = json_read::textOr(map, "type", QStringLiteral("none")),
            .value = json_read::text(map, "value")};
}

}  // namespace vorna
