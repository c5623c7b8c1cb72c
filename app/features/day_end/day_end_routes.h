#pragma once

namespace vorna {

class RouteTable;

// "/DayEndPage", for the dealer of the provided StaffIdentity.
void addDayEndRoutes(RouteTable &routes);

}  // namespace vorna
