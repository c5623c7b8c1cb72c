#pragma once

#include "core/navigation/core_routes.h"

#include "core/navigation/route.h"

#include <QString>

namespace vorna {

// Every item of one list of the devices page; opened with "?kind=" and a list's name
// (devicesAllLocation).
inline constexpr Route<> kDevicesAllRoute{"/DevicesAllPage"};
// The administrators' registrations of AI apps, which the AI integrations page opens; its
// page is the console's, still to be built.
inline constexpr Route<> kAdminOAuthClientsRoute{"/AdminOAuthClientsPage"};

}  // namespace vorna
