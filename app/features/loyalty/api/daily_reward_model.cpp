/*
 * Reads today's bonus out of a JSON object, with 0 points when none are given.
 */
#include "daily_reward_model.h"

#include "core/network/json_read.h"

namespace vorna {

DailyRewardModel DailyRewardModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.points = json_read::strictNumberAsInteger(map, "points", 0),
            .claimedToday = json_read::trueOnly(map, "claimedToday")};
}

}  // namespace vorna
