#pragma once

#include "core/navigation/route.h"

namespace vorna {

// Where a business links a member's phone by one-time code.
inline constexpr Route<> kLinkedRoute{"/LinkedPage"};

}  // namespace vorna
