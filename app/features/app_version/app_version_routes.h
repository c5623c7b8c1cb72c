#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/MaintenancePage".
void addAppVersionRoutes(RouteTable &routes);

// The feature's routes.
void registerAppVersionFeature(FeatureRegistry &registry);

}  // namespace vorna
