#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/DayEndPage", for the dealer of the provided StaffIdentity: the page of the role pages'
// library, whose route the app declares.
void addDayEndRoutes(RouteTable &routes);

// The feature's routes.
void registerDayEndFeature(FeatureRegistry &registry);

}  // namespace vorna
