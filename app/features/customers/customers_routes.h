#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The dealer's customers page (a role page).
void addCustomersRoutes(RouteTable &routes);
void registerCustomersFeature(FeatureRegistry &registry);

}  // namespace vorna
