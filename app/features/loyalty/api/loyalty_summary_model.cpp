#include "loyalty_summary_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

LoyaltySummaryModel LoyaltySummaryModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.balance = json_read::truncatedInteger(map, "balance").value_or(0),
            .pointsRequiredForRedemption =
                json_read::truncatedInteger(map, "pointsRequiredForRedemption").value_or(0)};
}

}  // namespace vorna
