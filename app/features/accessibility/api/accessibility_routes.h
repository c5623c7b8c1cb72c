#pragma once

#include "core/navigation/route.h"

// The accessibility settings.

namespace vorna {

inline constexpr Route<> kAccessibilityRoute{"/AccessibilityPage"};

}  // namespace vorna
