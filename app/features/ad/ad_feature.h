#pragma once

namespace vorna {

class FeatureRegistry;

// The advertisement carousel, offered to the screens of every feature.
void registerAdFeature(FeatureRegistry &registry);

}  // namespace vorna
