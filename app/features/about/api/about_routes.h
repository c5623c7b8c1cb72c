#pragma once

#include "core/navigation/route.h"

namespace vorna {

// The product, its version line (the way to the hidden game), the served areas and links.
inline constexpr Route<> kAboutRoute{"/AboutPage"};

}  // namespace vorna
