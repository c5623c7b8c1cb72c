#pragma once

#include <memory>

namespace vorna {

struct ShellPushSound;
class FeatureRegistry;

class RouteTable;

// "/SessionExpiredPage", "/AuthMethodsPage", "/LoginPage" (an optional LoginPageArgs) and
// "/OtpPage" (an OtpPageArgs, required).
void addAuthRoutes(RouteTable &routes);

// The sign-in pages and the holders of a sign-in, which belong to the session.
void registerAuthFeature(FeatureRegistry &registry);

// Registers the push sound through the identity endpoint.
std::unique_ptr<ShellPushSound> makeShellPushSound();

}  // namespace vorna
