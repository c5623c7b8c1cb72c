#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The console's pages (api/admin_console_routes.h and the administrator's tabs): pages of
// the role pages' library, whose routes the app declares.
void addAdminConsoleRoutes(RouteTable &routes);

// The feature's routes.
void registerAdminConsoleFeature(FeatureRegistry &registry);

}  // namespace vorna
