#pragma once

#include "core/navigation/route.h"

// The maintenance page.

namespace vorna {

inline constexpr Route<> kMaintenanceRoute{"/MaintenancePage"};

}  // namespace vorna
