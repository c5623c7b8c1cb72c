#pragma once

#include "export.h"

namespace vorna::engine {

// Logs "startup <phase> at <ms>" on the vorna.startup category (off unless enabled), the
// time read from the monotonic clock that every process of this machine shares, so that
// a launcher can place each phase after the moment it started the program.
VORNA_ENGINE_CXX_API void markStartupPhase(const char *phase);

}  // namespace vorna::engine
