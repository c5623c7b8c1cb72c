#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The safety page.
void addSafetyRoutes(RouteTable &routes);
void registerSafetyFeature(FeatureRegistry &registry);

}  // namespace vorna
