#pragma once

namespace vorna {

class RouteTable;

// "/SessionExpiredPage".
void addAuthRoutes(RouteTable &routes);

}  // namespace vorna
