#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace vorna {

// (latitude, longitude) of a coordinate text "latitude,longitude" that passes
// GetSetStorage::hasValidCoordinates, each half trimmed; none otherwise.
std::optional<std::pair<double, double>> addressPoint(const QString &locationRaw);

}  // namespace vorna
