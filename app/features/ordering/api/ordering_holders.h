#pragma once

namespace vorna {

class FeatureRegistry;

// The ordering holders of the signed-in user: the brands, the order being composed and the
// easy order, which the root provides.
void registerOrderingHolders(FeatureRegistry &registry);

}  // namespace vorna
