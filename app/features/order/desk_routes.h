#pragma once

namespace vorna {

class RouteTable;

// The dealer's desk "/BusinessOrdersPage", its staff "/StaffPage" and the delivery agent's
// "/MyDeliveriesPage".
void addDeskRoutes(RouteTable &routes);

}  // namespace vorna
