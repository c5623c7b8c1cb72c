#pragma once

#include "core/navigation/route.h"

#include <QString>

#include <optional>

// The administrator's console: the area requests, the roster, the stock and the service
// areas (all merchants, or the one whose id is the extra), a merchant's business summary,
// the live deliveries and signing in as another user. The dashboard and the hub are the
// administrator's tabs (core/navigation/core_routes.h).

namespace vorna {

inline constexpr Route<> kRequestsRoute{"/RequestsPage"};
inline constexpr Route<std::optional<QString>> kAdminRosterRoute{"/AdminRosterPage"};
inline constexpr Route<std::optional<QString>> kAdminStockRoute{"/AdminStockPage"};
inline constexpr Route<std::optional<QString>> kAdminAreaRoute{"/AdminAreaPage"};
// The merchant's id.
inline constexpr Route<QString> kBusinessDetailRoute{"/BusinessDetailPage"};
inline constexpr Route<> kAdminLiveDeliveriesRoute{"/AdminLiveDeliveriesPage"};
inline constexpr Route<> kAdminSignInAsRoute{"/AdminSignInAsPage"};

}  // namespace vorna
