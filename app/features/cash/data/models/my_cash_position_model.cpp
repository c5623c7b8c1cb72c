/*
 * Reads the agent's own unsettled cash and rejects the answer when a figure it does not keep is
 * malformed.
 */
#include "my_cash_position_model.h"

#include "core/network/json_read.h"

namespace vorna {

MyCashPositionModel MyCashPositionModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // Both results are dropped; a throw here ends the read before a model exists.
    strictNumberAsInteger(map, "collected", 0);
    strictNumberAsInteger(map, "settled", 0);
    return {.unsettled = strictNumberAsInteger(map, "unsettled", 0)};
}

}  // namespace vorna
