#pragma once

namespace vorna {

class RouteTable;

// The dealer's desk "/BusinessOrdersPage".
void addDeskRoutes(RouteTable &routes);

}  // namespace vorna
