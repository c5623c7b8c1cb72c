#include "my_cash_position_model.h"

#include "core/network/json_read.h"

namespace vorna {

MyCashPositionModel MyCashPositionModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.unsettled = json_read::truncatedInteger(map, "unsettled").value_or(0)};
}

}  // namespace vorna
