#pragma once

namespace vorna {

class FeatureRegistry;

// The signed-in user's price and availability alerts.
void registerSubscriptionFeature(FeatureRegistry &registry);

}  // namespace vorna
