#pragma once

namespace vorna {

class FeatureRegistry;

// The More catalogue's and the account actions' shell hooks.
void registerMoreFeature(FeatureRegistry &registry);

}  // namespace vorna
