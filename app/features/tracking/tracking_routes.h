#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/FleetMapPage" with a FleetMapRequest as its extra.
void addTrackingRoutes(RouteTable &routes);

// The feature's routes.
void registerTrackingFeature(FeatureRegistry &registry);

}  // namespace vorna
