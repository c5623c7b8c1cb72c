#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The devices page, its all-items page and the AI integrations page.
void addDevicesRoutes(RouteTable &routes);
void registerDevicesFeature(FeatureRegistry &registry);

}  // namespace vorna
