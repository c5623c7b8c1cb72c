#pragma once

namespace vorna {

class RouteTable;

// The dealer's desk "/BusinessOrdersPage" and its staff "/StaffPage".
void addDeskRoutes(RouteTable &routes);

}  // namespace vorna
