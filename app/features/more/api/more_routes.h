#pragma once

#include "core/navigation/core_routes.h"

// The More tab's own pages that no other feature opens by name.

namespace vorna {

inline constexpr Route<> kNotificationPrefsRoute{"/NotificationPrefsPage"};
inline constexpr Route<> kDeactivateAccountRoute{"/DeactivateAccountPage"};
inline constexpr Route<> kWatchRoute{"/WatchPage"};

}  // namespace vorna
