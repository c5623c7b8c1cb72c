/*
 * Reads a tier's two names; "earnRate" is checked for its type and not kept.
 */
#include "loyalty_tier.h"

#include "core/network/json_read.h"

namespace vorna {

LoyaltyTier LoyaltyTier::fromMap(const nlohmann::ordered_json &map)
{
    (void)json_read::strictNumberAsInteger(map, "earnRate", 0);
    return {.name = json_read::text(map, "name"), .nameNe = json_read::text(map, "nameNe")};
}

}  // namespace vorna
