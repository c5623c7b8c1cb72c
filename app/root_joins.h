#pragma once

class QWidget;

namespace vorna {

class FeatureRegistry;

// What joins two features, which may not include each other's pages: the gates that one
// feature's pages pass through another's, the seams one feature offers for another's cards
// and sheets, the start of a session with the identity, and the feeds over tracking.
void registerRootJoins(FeatureRegistry &registry);

// The delivery-sharing host around child: the consent and status of the location-sharing
// holder, which follows the identity.
QWidget *wrapInDeliverySharing(QWidget *root, QWidget *child);

}  // namespace vorna
