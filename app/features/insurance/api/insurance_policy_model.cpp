/*
 * Reads one purchase record from JSON, sharing the id and date readers of claim_fields with the
 * claim models. Only orderId and the two dates can be absent in the result; the other texts are
 * plain strings.
 */
#include "insurance_policy_model.h"

#include "claim_fields.h"

#include "core/network/json_read.h"

namespace vorna {

InsurancePolicyModel InsurancePolicyModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.id = claim_fields::id(map),
            .policyNumber = json_read::text(map, "policyNumber"),
            .orderId = json_read::optionalText(map, "orderId"),
            .orderNumber = json_read::text(map, "orderNumber"),
            .dealerName = json_read::text(map, "dealerName"),
            .brandName = json_read::text(map, "brandName"),
            .validFrom = claim_fields::date(map, "validFrom"),
            .validTo = claim_fields::date(map, "validTo"),
            .active = json_read::trueOnly(map, "active")};
}

}  // namespace vorna
