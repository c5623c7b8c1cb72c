#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The customer's own credit pages: the list of accounts and one account.
void addBuyerCreditRoutes(RouteTable &routes);
void registerBuyerCreditFeature(FeatureRegistry &registry);

}  // namespace vorna
