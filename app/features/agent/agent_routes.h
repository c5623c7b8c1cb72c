#pragma once

namespace vorna {

class RouteTable;

// "/AgentEarningsPage".
void addAgentRoutes(RouteTable &routes);

}  // namespace vorna
