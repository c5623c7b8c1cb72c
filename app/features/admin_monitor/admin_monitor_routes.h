#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The monitoring pages: pages of the role pages' library, whose routes the app declares.
void addAdminMonitorRoutes(RouteTable &routes);

// The feature's routes.
void registerAdminMonitorFeature(FeatureRegistry &registry);

}  // namespace vorna
