#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The app lock page.
void addAppLockRoutes(RouteTable &routes);
void registerAppLockFeature(FeatureRegistry &registry);

}  // namespace vorna
