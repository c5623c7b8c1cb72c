#pragma once

#include "core/navigation/route.h"

#include <QString>

#include <optional>

// The till, with the walk-in customer's code or none, and the walk-in scan.

namespace vorna {

inline constexpr Route<std::optional<QString>> kCounterSaleRoute{"/CounterSalePage"};
inline constexpr Route<> kWalkInScanRoute{"/WalkInScanPage"};

}  // namespace vorna
