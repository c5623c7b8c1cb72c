#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/AgentEarningsPage" and "/AgentHomePage", the member's home tab: pages of the role pages'
// library, whose routes the app declares.
void addAgentRoutes(RouteTable &routes);

// The feature's routes.
void registerAgentFeature(FeatureRegistry &registry);

}  // namespace vorna
