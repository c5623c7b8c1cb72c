#pragma once

namespace vorna {

class FeatureRegistry;

// Leaving the business the account is linked to: a holder of the signed-in user.
void registerLinkedFeature(FeatureRegistry &registry);

}  // namespace vorna
