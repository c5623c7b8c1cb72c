#pragma once

namespace vorna {

class RouteTable;

// The customer's order pages: "/MyOrdersPage".
void addOrderRoutes(RouteTable &routes);

}  // namespace vorna
