#pragma once

#include <vorna/engine.h>

// Registers the twelve platform plugins with the engine, in their fixed order.
void RegisterHostPlugins(VornaEngineRef engine);
