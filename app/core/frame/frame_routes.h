#pragma once

#include "coming_soon_page.h"

#include "core/navigation/route.h"

namespace vorna {

// The page of what is not available yet, with its texts.
inline constexpr Route<ComingSoonPage::Args> kComingSoonRoute{"/ComingSoonPage"};

}  // namespace vorna
