#pragma once

namespace vorna {

class RouteTable;

// "/RolePage": switch mode with a RoleSwitchArgs extra, else the first-run choice.
void addRoleRoutes(RouteTable &routes);

}  // namespace vorna
