#pragma once

#include <memory>

class QWidget;

namespace vorna {

struct ShellSavedAddresses;
class FeatureRegistry;

// The holders of the signed-in user's addresses and account, and the shells' saved addresses.
void registerSettingHolders(FeatureRegistry &registry);

// Loads the saved addresses above root and makes their default the current address.
std::unique_ptr<ShellSavedAddresses> makeShellSavedAddresses(QWidget *root);

}  // namespace vorna
