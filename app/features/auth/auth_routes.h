#pragma once

namespace vorna {

class RouteTable;

// "/SessionExpiredPage", "/LoginPage" (an optional LoginPageArgs) and "/OtpPage" (an
// OtpPageArgs, required).
void addAuthRoutes(RouteTable &routes);

}  // namespace vorna
