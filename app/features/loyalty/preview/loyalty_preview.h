#pragma once

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;

// The loyalty pages and sheets with fixture answers of an in-process stand-in of the
// platform's server (the generated preview list calls it).
void registerLoyaltyPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
