#pragma once

#include "core/navigation/route.h"

namespace vorna {

// The legacy order history, own or the business's by the role, and the history of the
// business a member is linked to; both take the query "active" (the tab, "Ongoing" when absent).
inline constexpr Route<> kHistoryRoute{"/HistoryPage"};
inline constexpr Route<> kHistoryLinkedRoute{"/HistoryLinkedPage"};

}  // namespace vorna
