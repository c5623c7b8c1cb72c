#pragma once

#include "core/navigation/route.h"

#include <QString>

namespace vorna {

// The signed-in devices and the credentials kept on this device.
inline constexpr Route<> kDevicesRoute{"/DevicesPage"};
// Every item of one list of the devices page; opened with "?kind=" and a list's name
// (devicesAllLocation).
inline constexpr Route<> kDevicesAllRoute{"/DevicesAllPage"};
// Connecting AI apps to the account, and the connected ones.
inline constexpr Route<> kAiIntegrationsRoute{"/AiIntegrationsPage"};
// The administrators' registrations of AI apps, which the AI integrations page opens; its
// page is the console's, still to be built.
inline constexpr Route<> kAdminOAuthClientsRoute{"/AdminOAuthClientsPage"};

}  // namespace vorna
