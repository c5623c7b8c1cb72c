#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// The customer's home "/CustomerOrderPage" (the first tab of the customer's shell) and the
// "/ComingSoonPage" it opens for the shop, with its ComingSoonPage::Args as the extra.
void addHomeRoutes(RouteTable &routes);

// The feature's routes.
void registerHomeFeature(FeatureRegistry &registry);

}  // namespace vorna
