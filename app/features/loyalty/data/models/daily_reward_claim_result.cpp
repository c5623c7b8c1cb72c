/*
 * Reads the outcome of a claim; "balance" is checked for its type and dropped, and "claimed" holds
 * only for a JSON true.
 */
#include "daily_reward_claim_result.h"

#include "core/network/json_read.h"

namespace vorna {

DailyRewardClaimResult DailyRewardClaimResult::fromMap(const nlohmann::ordered_json &map)
{
    (void)json_read::strictNumberAsInteger(map, "balance", 0);
    return {.claimed = json_read::trueOnly(map, "claimed"),
            .points = json_read::strictNumberAsInteger(map, "points", 0)};
}

}  // namespace vorna
