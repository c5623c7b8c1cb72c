#pragma once

#include <memory>

class QWidget;

namespace vorna {

struct ShellSavedAddresses;
class FeatureRegistry;

class RouteTable;

// "/SavedAddressesPage" and "/YourAddressPage" (extra: an nlohmann::ordered_json argument).
void addSettingRoutes(RouteTable &routes);

// The address pages and the holders of the signed-in user's addresses and account.
void registerSettingFeature(FeatureRegistry &registry);

// Loads the saved addresses above root and makes their default the current address.
std::unique_ptr<ShellSavedAddresses> makeShellSavedAddresses(QWidget *root);

}  // namespace vorna
