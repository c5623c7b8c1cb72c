/*
 * Builds one agent's day-end row from a JSON object, giving 0 as the fallback for its numbers.
 */
#include "day_end_agent_row_model.h"

#include "core/network/json_read.h"

namespace vorna {

DayEndAgentRowModel DayEndAgentRowModel::fromMap(const nlohmann::ordered_json &map)
{
    // The row has no field for this amount, so the value read is dropped.
    json_read::strictNumberAsInteger(map, "settled", 0);
    return {.agentUserId = json_read::text(map, "agentUserId"),
            .name = json_read::text(map, "name"),
            .phone = json_read::text(map, "phone"),
            .collected = json_read::strictNumberAsInteger(map, "collected", 0),
            .unsettled = json_read::strictNumberAsInteger(map, "unsettled", 0),
            .trips = json_read::strictNumberAsInteger(map, "trips", 0)};
}

}  // namespace vorna
