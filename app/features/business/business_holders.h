#pragma once

namespace vorna {

class FeatureRegistry;

// The process-wide holder beside the dealer's screens: the persisted cylinder names.
void registerBusinessHolders(FeatureRegistry &registry);

}  // namespace vorna
