#pragma once

#include "features/insurance/api/insurance_policy_model.h"

#include <optional>
#include <vector>

namespace vorna {

// The policies of orderId first, each group in the server's order; without an order id, or
// when none matches, the server's order.
std::vector<InsurancePolicyModel> policiesOfOrderFirst(std::vector<InsurancePolicyModel> policies,
                                                       const std::optional<QString> &orderId);

}  // namespace vorna
