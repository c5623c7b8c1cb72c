#pragma once

namespace vorna {

class FeatureRegistry;

// The session's depot holder, which the prices page and the administrators' sync read.
void registerNocPriceHolder(FeatureRegistry &registry);

}  // namespace vorna
