#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// "/SettingPage" and the More tab's own pages, in the role pages' library.
void addMoreRoutes(RouteTable &routes);
void registerMorePagesFeature(FeatureRegistry &registry);

}  // namespace vorna
