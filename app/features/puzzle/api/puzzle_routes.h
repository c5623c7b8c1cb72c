/*
 * Holds the path under which the cylinder puzzle page opens.
 */
#pragma once

#include "core/navigation/route.h"

namespace vorna {

inline constexpr Route<> kCylinderPuzzleRoute{"/CylinderPuzzlePage"};

}  // namespace vorna
