/*
 * Defines the calculator's route constant, which addCalculatorRoutes ties to its page.
 */
#pragma once

#include "core/navigation/route.h"

namespace vorna {

inline constexpr Route<> kCalculatorRoute{"/CalculatorPage"};

}  // namespace vorna
