#pragma once

#include <memory>

class QWidget;

namespace vorna {

struct ShellIdentitySource;
class FeatureRegistry;

class RouteTable;

// "/ProfilePage", and the e-mail and phone change pages it opens.
void addProfileRoutes(RouteTable &routes);

// The profile pages and the identity holder: one for the process, which every session end resets,
// offered to other features as the active role, the staff identity and the sign-in-as switch.
void registerProfileFeature(FeatureRegistry &registry);

// The shells' identity over the identity holder above root.
std::unique_ptr<ShellIdentitySource> makeShellIdentity(QWidget *root);

}  // namespace vorna
