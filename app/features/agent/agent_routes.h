#pragma once

namespace vorna {

class RouteTable;

// "/AgentEarningsPage" and "/AgentHomePage", the member's home tab.
void addAgentRoutes(RouteTable &routes);

}  // namespace vorna
