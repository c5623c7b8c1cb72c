#pragma once

namespace vorna::render {

class RenderTargetRegistry;

// The fuel-price page in its states, the depot picker and the shared cards.
void registerNocPricePreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
