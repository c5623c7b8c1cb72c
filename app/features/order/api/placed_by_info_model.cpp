/*
 * Reads the name and role tag from a JSON map, with "merchant" as the role's fallback.
 */
#include "placed_by_info_model.h"

#include "core/network/json_read.h"

namespace vorna {

PlacedByInfoModel PlacedByInfoModel::fromMap(const nlohmann::ordered_json &map)
{
    return {
        .name = json_read::text(map, "name"),
        .roleTag = json_read::textOr(map, "roleTag", QStringLiteral("merchant")),
    };
}

}  // namespace vorna
