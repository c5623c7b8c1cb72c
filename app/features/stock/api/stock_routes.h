#pragma once

#include "core/navigation/route.h"

// The staff member's stock page; the Stock tab's route is the shell's (core_routes.h).

namespace vorna {

inline constexpr Route<> kMyStockRoute{"/MyStockPage"};

}  // namespace vorna
