#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// "/SettingPage" and the More tab's own pages.
void addMoreRoutes(RouteTable &routes);

// The routes, the More catalogue's shell hook.
void registerMoreFeature(FeatureRegistry &registry);

}  // namespace vorna
