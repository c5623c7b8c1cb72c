#pragma once

#include "core/navigation/route.h"

#include <QString>

// The administrators' merchants: the list (the hub's and the dashboard's link) and one
// merchant's page, by its id.

namespace vorna {

inline constexpr Route<> kAdminDealersListRoute{"/AdminDealersListPage"};
inline constexpr Route<QString> kAdminDealerDetailRoute{"/AdminDealerDetailPage"};

}  // namespace vorna
