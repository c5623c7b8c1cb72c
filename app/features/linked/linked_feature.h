#pragma once

namespace vorna {

class FeatureRegistry;

// Linking a member and leaving the business the account is linked to: holders of the
// signed-in user.
void registerLinkedFeature(FeatureRegistry &registry);

}  // namespace vorna
