#pragma once

#include "core/navigation/route.h"

namespace vorna {

// The active role's to-dos and reminders.
inline constexpr Route<> kTodosRoute{"/TodosPage"};

}  // namespace vorna
