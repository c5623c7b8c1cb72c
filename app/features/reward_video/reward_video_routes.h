/*
 * Declares the route setup of the reward videos for application start-up.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addRewardVideoRoutes(RouteTable &routes);
void registerRewardVideoFeature(FeatureRegistry &registry);

}  // namespace vorna
