#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// The dealer's desk "/BusinessOrdersPage", its staff "/StaffPage" and the delivery agent's
// "/MyDeliveriesPage".
void addDeskRoutes(RouteTable &routes);

// The desk, staff and deliveries pages and the dealer's member list of the signed-in user.
void registerDeskFeature(FeatureRegistry &registry);

}  // namespace vorna
