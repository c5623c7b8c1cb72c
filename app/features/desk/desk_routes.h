#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// The dealer's desk "/BusinessOrdersPage", its staff "/StaffPage" and the delivery agent's
// "/MyDeliveriesPage": pages of the role pages' library, whose routes the app declares.
void addDeskRoutes(RouteTable &routes);

// The desk, staff and deliveries pages.
void registerDeskFeature(FeatureRegistry &registry);

}  // namespace vorna
