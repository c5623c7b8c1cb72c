#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The dealer's page of one credit account (a role page).
void addDealerCreditRoutes(RouteTable &routes);
void registerDealerCreditFeature(FeatureRegistry &registry);

}  // namespace vorna
