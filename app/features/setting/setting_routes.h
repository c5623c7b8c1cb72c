#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// "/SavedAddressesPage" and "/YourAddressPage" (extra: an nlohmann::ordered_json argument).
void addSettingRoutes(RouteTable &routes);

// The address pages, in the role pages' library; the holders are registerSettingHolders'.
void registerSettingFeature(FeatureRegistry &registry);

}  // namespace vorna
