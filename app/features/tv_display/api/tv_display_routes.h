#pragma once

#include "core/navigation/route.h"

// The dealer's TV display: link a TV in the shop by its code, list and remove it.

namespace vorna {

inline constexpr Route<> kTvDisplayRoute{"/TvDisplayPage"};

}  // namespace vorna
