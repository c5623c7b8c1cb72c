#pragma once

#include <memory>

class QWidget;

namespace vorna {

struct ShellIdentitySource;
class FeatureRegistry;

// The identity holder: one for the process, which every session end resets, offered to other
// features as the active role, the staff identity and the sign-in-as switch.
void registerProfileHolders(FeatureRegistry &registry);

// The shells' identity over the identity holder above root.
std::unique_ptr<ShellIdentitySource> makeShellIdentity(QWidget *root);

}  // namespace vorna
