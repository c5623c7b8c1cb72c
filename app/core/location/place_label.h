#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The short label of a geocoded point from the answer's "results": the locality (or else the
// region) and the country, joined by ", "; none when neither is there.
std::optional<QString> placeLabelFromGeocode(const nlohmann::ordered_json &results);

}  // namespace vorna
