#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/SavedAddressesPage" and "/YourAddressPage" (extra: an nlohmann::ordered_json argument).
void addSettingRoutes(RouteTable &routes);

// The address pages and the holders of the signed-in user's addresses and account.
void registerSettingFeature(FeatureRegistry &registry);

}  // namespace vorna
