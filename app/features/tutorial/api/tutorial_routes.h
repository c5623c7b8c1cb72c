#pragma once

#include "core/navigation/route.h"

#include "core/user_type/user_type.h"

#include <optional>

// The slides of a role, or the customer's.

namespace vorna {

inline constexpr Route<std::optional<UserType>> kTutorialRoute{"/TutorialPage"};

}  // namespace vorna
