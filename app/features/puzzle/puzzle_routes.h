/*
 * Declares the hooks that make the puzzle page reachable by route.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addPuzzleRoutes(RouteTable &routes);
void registerPuzzleFeature(FeatureRegistry &registry);

}  // namespace vorna
