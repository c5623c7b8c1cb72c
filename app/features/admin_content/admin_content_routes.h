/*
 * Declares how the admin content pages join the route table.
 */
#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addAdminContentRoutes(RouteTable &routes);
void registerAdminContentFeature(FeatureRegistry &registry);

}  // namespace vorna
