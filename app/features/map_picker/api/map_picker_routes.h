#pragma once

#include "core/navigation/route.h"

#include "map_pick.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The map picker: an optional JSON object with the numbers "lat" and "lng" and the text
// "name" to start from; it answers with the picked place.

namespace vorna {

inline constexpr Route<std::optional<nlohmann::ordered_json>, MapPick> kMapRoute{"/MapPage"};

}  // namespace vorna
