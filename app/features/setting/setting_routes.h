#pragma once

namespace vorna {

class RouteTable;

// "/SavedAddressesPage" and "/YourAddressPage" (extra: an nlohmann::ordered_json argument).
void addSettingRoutes(RouteTable &routes);

}  // namespace vorna
