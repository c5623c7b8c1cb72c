#pragma once

#include "claim_summary_model.h"
#include "insurance_policy_model.h"

#include <vector>

namespace vorna {

// The answer of "/me/insurance": the customer's purchase records and claims.
struct InsuranceHomeModel final
{
    std::vector<InsurancePolicyModel> policies{};
    std::vector<ClaimSummaryModel> claims{};

    static InsuranceHomeModel fromMap(const nlohmann::ordered_json &map);
    bool operator==(const InsuranceHomeModel &) const = default;
};

}  // namespace vorna
