#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The fuel-price page under kNocPriceByLocationRoute.
void addNocPriceRoutes(RouteTable &routes);
// The page; the session's depot holder is registerNocPriceHolder's.
void registerNocPriceFeature(FeatureRegistry &registry);

}  // namespace vorna
