#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The fuel-price page under kNocPriceByLocationRoute.
void addNocPriceRoutes(RouteTable &routes);
// The page and the session's depot holder.
void registerNocPriceFeature(FeatureRegistry &registry);

}  // namespace vorna
