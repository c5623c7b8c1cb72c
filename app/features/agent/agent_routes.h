#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/AgentEarningsPage" and "/AgentHomePage", the member's home tab.
void addAgentRoutes(RouteTable &routes);

// The feature's routes.
void registerAgentFeature(FeatureRegistry &registry);

}  // namespace vorna
