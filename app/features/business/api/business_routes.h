#pragma once

#include "core/navigation/core_routes.h"

// The dealer's business pages that other pages open; the home tab's route is the shell's
// (core_routes.h).

namespace vorna {

inline constexpr Route<> kProductsRoute{"/ProductsPage"};

}  // namespace vorna
