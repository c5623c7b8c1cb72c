#pragma once

#include <memory>

class QWidget;

namespace vorna {

class FeatureRegistry;
struct ShellDeepLinks;
struct ShellSession;

// What joins two features, which may not include each other's pages: the gates that one
// feature's pages pass through another's, the seams one feature offers for another's cards
// and sheets, the start of a session with the identity, the feeds over tracking, and the
// shells' hooks that the core serves (the session and the incoming links).
void registerRootJoins(FeatureRegistry &registry);

// The forced logout and the sign-in-as check, for the shells.
std::unique_ptr<ShellSession> makeShellSession();
// Incoming links opened on the root navigator while a shell is mounted.
std::unique_ptr<ShellDeepLinks> makeShellDeepLinks();

// The delivery-sharing host around child: the consent and status of the location-sharing
// holder, which follows the identity.
QWidget *wrapInDeliverySharing(QWidget *root, QWidget *child);

}  // namespace vorna
