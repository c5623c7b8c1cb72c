#pragma once

#include "core/navigation/route.h"

// The appearance settings.

namespace vorna {

inline constexpr Route<> kAppearanceRoute{"/AppearancePage"};

}  // namespace vorna
