#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// The text form of a JSON value: a string as it is, an integer in decimal, a real in
// shortest round-trip form with ".0" when whole, true/false, null as "null"; lists and
// maps as compact JSON.
QString jsonText(const nlohmann::ordered_json &value);

}  // namespace vorna
