#pragma once

#include "core/navigation/route.h"

// The dealer's day end.

namespace vorna {

inline constexpr Route<> kDayEndRoute{"/DayEndPage"};

}  // namespace vorna
