#pragma once

#include "core/navigation/route.h"

// The platform's settings: its configuration and the More tab's order, the catalog (brands,
// NOC rates, loyalty tiers), the notification types and the scheduled tasks.

namespace vorna {

inline constexpr Route<> kAdminConfigRoute{"/AdminConfigPage"};
inline constexpr Route<> kAdminMoreLayoutRoute{"/AdminMoreLayoutPage"};
inline constexpr Route<> kAdminBrandsRoute{"/AdminBrandsPage"};
inline constexpr Route<> kAdminNocRatesRoute{"/AdminNocRatesPage"};
inline constexpr Route<> kAdminTierRulesRoute{"/AdminTierRulesPage"};
inline constexpr Route<> kAdminNotificationTypesRoute{"/AdminNotificationTypesPage"};
inline constexpr Route<> kAdminJobsRoute{"/AdminJobsPage"};

}  // namespace vorna
