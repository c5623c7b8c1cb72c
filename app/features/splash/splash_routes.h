#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/", the splash page.
void addSplashRoutes(RouteTable &routes);

// The feature's routes.
void registerSplashFeature(FeatureRegistry &registry);

}  // namespace vorna
