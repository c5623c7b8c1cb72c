#pragma once

#include "core/navigation/route.h"

// The fleet map with what it shows and keeps fresh.

namespace vorna {

struct FleetMapRequest;

inline constexpr Route<FleetMapRequest> kFleetMapRoute{"/FleetMapPage"};

}  // namespace vorna
