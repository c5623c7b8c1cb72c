#pragma once

namespace vorna::render {

class RenderTargetRegistry;

// The targets of the core that the tool itself holds: the kit gallery and its sections, the
// list gallery, the network inspector, the map, the gates and the shells.
void registerKitTargets(RenderTargetRegistry &registry);

}  // namespace vorna::render
