#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The platform's settings pages (api/admin_platform_routes.h): pages of the role pages'
// library, whose routes the app declares.
void addAdminPlatformRoutes(RouteTable &routes);

// The feature's routes.
void registerAdminPlatformFeature(FeatureRegistry &registry);

}  // namespace vorna
