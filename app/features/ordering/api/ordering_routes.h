#pragma once

#include "core/navigation/route.h"

#include <optional>

// The placed order's page, with the order when there is one.

namespace vorna {

struct OrderV2Model;

inline constexpr Route<std::optional<OrderV2Model>> kOrderSuccessRoute{"/OrderSuccessPage"};

}  // namespace vorna
