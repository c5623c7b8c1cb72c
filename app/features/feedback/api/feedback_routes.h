#pragma once

#include "core/navigation/route.h"

namespace vorna {

// The page whose button opens the screenshot feedback.
inline constexpr Route<> kFeedbackRoute{"/FeedbackPage"};

}  // namespace vorna
