#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The customer's insurance pages: the home, the three filing pages and the claim tracker.
void addInsuranceRoutes(RouteTable &routes);
void registerInsuranceFeature(FeatureRegistry &registry);

}  // namespace vorna
