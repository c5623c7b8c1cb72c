#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The loyalty grants and the customers list (api/admin_loyalty_routes.h): pages of the role
// pages' library, whose routes the app declares.
void addAdminLoyaltyRoutes(RouteTable &routes);

// The feature's routes.
void registerAdminLoyaltyFeature(FeatureRegistry &registry);

}  // namespace vorna
