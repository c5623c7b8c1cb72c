#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The permissions page.
void addPermissionRoutes(RouteTable &routes);
void registerPermissionFeature(FeatureRegistry &registry);

}  // namespace vorna
