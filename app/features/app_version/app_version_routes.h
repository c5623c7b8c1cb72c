#pragma once

namespace vorna {

class RouteTable;

// "/MaintenancePage".
void addAppVersionRoutes(RouteTable &routes);

}  // namespace vorna
