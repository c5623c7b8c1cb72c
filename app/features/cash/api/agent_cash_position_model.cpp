/*
 * Turns one JSON object into an agent's cash position, or throws when one of its figures has the
 * wrong kind.
 */
#include "agent_cash_position_model.h"

#include "core/network/json_read.h"

namespace vorna {

AgentCashPositionModel AgentCashPositionModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // Called for its check alone, before any field of the result is read.
    strictNumberAsInteger(map, "settled", 0);
    return {.agentUserId = text(map, "agentUserId"),
            .name = text(map, "name"),
            .phone = text(map, "phone"),
            .unsettled = strictNumberAsInteger(map, "unsettled", 0),
            .trips = strictNumberAsInteger(map, "trips", 0),
            .collected = strictNumberAsInteger(map, "collected", 0)};
}

}  // namespace vorna
