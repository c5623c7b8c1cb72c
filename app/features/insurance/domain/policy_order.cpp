/*
 * Moves the policies of one order to the front of its own copy of the list.
 */
#include "policy_order.h"

#include <algorithm>

namespace vorna {

std::vector<InsurancePolicyModel> policiesOfOrderFirst(std::vector<InsurancePolicyModel> policies,
                                                       const std::optional<QString> &orderId)
{
    if (!orderId)
        return policies;
    // The partition has to be stable to keep the server's order: for order A, the list B1 A1 B2 A2
    // becomes A1 A2 B1 B2.
    std::stable_partition(policies.begin(), policies.end(),
                          [&](const InsurancePolicyModel &p) { return p.orderId == *orderId; });
    return policies;
}

}  // namespace vorna
