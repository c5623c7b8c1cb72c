/*
 * Builds a tier rule row from one JSON object, taking its id through catalogRowId and its two
 * figures through the strict readers, so a malformed figure fails the whole row.
 */
#include "admin_tier_rule_row.h"

#include "catalog_row_id.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

AdminTierRuleRow AdminTierRuleRow::fromMap(const nlohmann::ordered_json &map)
{
    return {.id = catalogRowId(map),
            .name = json_read::text(map, "name"),
            .minPoints = json_read::strictWholeNumber(map, "minPoints", 0),
            .earnRate = json_read::strictNumber(map, "earnRate", 1.0),
            .rewardCopy = json_read::text(map, "rewardCopy"),
            .state = json_read::textOr(map, "state", QStringLiteral("draft"))};
}

}  // namespace vorna
