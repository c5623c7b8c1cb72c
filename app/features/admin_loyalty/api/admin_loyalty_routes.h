#pragma once

#include "features/admin_console/api/admin_loyalty_models.h"

#include "core/navigation/route.h"

// The administrators' loyalty pages: the grants, and the list of customers with their points,
// plain (the hub's "Customers") or as a picker that closes with the customer tapped.

namespace vorna {

inline constexpr Route<> kAdminLoyaltyRoute{"/AdminLoyaltyPage"};
inline constexpr Route<> kAdminCustomersRoute{"/AdminCustomersPage"};
inline constexpr Route<NoExtra, AdminLoyaltyCustomerRow> kAdminLoyaltyCustomersRoute{
    "/AdminLoyaltyCustomersPage"};

}  // namespace vorna
