/*
 * Reads the "policies" and "claims" lists of one answer, handing each entry to its own model's
 * fromMap.
 */
#include "insurance_home_model.h"

#include "core/network/json_read.h"

namespace vorna {

InsuranceHomeModel InsuranceHomeModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.policies = json_read::objects(map, "policies", &InsurancePolicyModel::fromMap),
            .claims = json_read::objects(map, "claims", &ClaimSummaryModel::fromMap)};
}

}  // namespace vorna
