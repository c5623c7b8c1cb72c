#pragma once

#include "core/navigation/route.h"

// The administrators' pages of the fuel prices: how the price sync works, and the depot
// coordinates the nearest-depot search uses.

namespace vorna {

inline constexpr Route<> kNocSyncInfoRoute{"/NocSyncInfoPage"};
inline constexpr Route<> kNocLocationCoordinatesRoute{"/NocLocationCoordinatesPage"};

}  // namespace vorna
