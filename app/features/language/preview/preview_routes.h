#pragma once

#include "core/navigation/route.h"

// A page of the previews alone: the notification bells side by side.

namespace vorna {

inline constexpr Route<> kRenderBellsRoute{"/RenderBells"};

}  // namespace vorna
