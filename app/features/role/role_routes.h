#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/RolePage": switch mode with a RoleSwitchArgs extra, else the first-run choice.
void addRoleRoutes(RouteTable &routes);

// The feature's routes.
void registerRoleFeature(FeatureRegistry &registry);

}  // namespace vorna
