#pragma once

namespace vorna {

class FeatureRegistry;

// The dealer's gas-buyers record, a page of the role pages' library.
void registerNocListFeature(FeatureRegistry &registry);

}  // namespace vorna
