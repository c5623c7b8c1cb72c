#pragma once

#include "core/navigation/route.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The address editor, with its JSON argument (absent: a new address).

namespace vorna {

inline constexpr Route<std::optional<nlohmann::ordered_json>> kYourAddressRoute{"/YourAddressPage"};

}  // namespace vorna
