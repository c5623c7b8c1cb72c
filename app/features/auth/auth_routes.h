#pragma once

namespace vorna {

class RouteTable;

// "/SessionExpiredPage", "/AuthMethodsPage", "/LoginPage" (an optional LoginPageArgs) and
// "/OtpPage" (an OtpPageArgs, required).
void addAuthRoutes(RouteTable &routes);

}  // namespace vorna
