#pragma once

namespace vorna {

class FeatureRegistry;

// The dealer's TV display page, of the role pages' library.
void registerTvDisplayFeature(FeatureRegistry &registry);

}  // namespace vorna
