#pragma once

#include <vorna/engine.h>

namespace vorna::host {

// Registers the twelve platform plugins with the engine, in their fixed order.
void registerHostPlugins(VornaEngineRef engine);

}  // namespace vorna::host
