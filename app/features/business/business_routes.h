#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The dealer's home tab "/BusinessPage", its other items "/ProductsPage" and its analytics
// "/DealerAnalyticsPage", each with its holders made for the dealer of the active membership.
void addBusinessRoutes(RouteTable &routes);
void registerBusinessFeature(FeatureRegistry &registry);

}  // namespace vorna
