#pragma once

#include "core/navigation/route.h"

namespace vorna {

inline constexpr Route<> kTicTacToeRoute{"/TicTacToePage"};
// The hidden game that the About page's version line opens.
inline constexpr Route<> kGameRoute{"/GamePage"};

}  // namespace vorna
