#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// A catalog row's id: "_id", else "id", in its text form; "" when both are absent.
QString catalogRowId(const nlohmann::ordered_json &map);

}  // namespace vorna
