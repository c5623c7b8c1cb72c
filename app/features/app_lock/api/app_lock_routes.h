#pragma once

#include "core/navigation/route.h"

namespace vorna {

// Turning the application's PIN lock on and off.
inline constexpr Route<> kAppLockRoute{"/AppLockPage"};

}  // namespace vorna
