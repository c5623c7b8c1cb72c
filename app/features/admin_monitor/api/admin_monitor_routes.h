#pragma once

#include "core/navigation/route.h"

// The platform's invoices to dealers. The other monitoring pages' routes are declared where
// their callers are: the AI apps in features/devices/api, the system health in
// core/navigation/core_routes.h and the audit log in features/admin/api.

namespace vorna {

inline constexpr Route<> kAdminInvoicesRoute{"/AdminInvoicesPage"};

}  // namespace vorna
