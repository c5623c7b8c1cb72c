#pragma once

#include "core/navigation/route.h"

// The old path of the staff page.

namespace vorna {

inline constexpr Route<> kLinkedListRoute{"/LinkedListPage"};

}  // namespace vorna
