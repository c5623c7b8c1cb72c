#pragma once

#include "core/navigation/route.h"

// The delivery agent's earnings.

namespace vorna {

inline constexpr Route<> kAgentEarningsRoute{"/AgentEarningsPage"};

}  // namespace vorna
