#pragma once

namespace vorna {

class FeatureRegistry;

// The session's claim being filed, which outlives the filing pages between their steps.
void registerClaimSubmitHolder(FeatureRegistry &registry);

}  // namespace vorna
