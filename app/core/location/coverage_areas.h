#pragma once

#include "coverage_item.h"

#include "core/widget/map/geo_point.h"

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vorna {

// The readers of the dealers' service areas, apart from their fetching and drawing.

// (latitude, longitude) from "latitude,longitude", blanks allowed around each number.
std::optional<std::pair<double, double>> parseLatLng(const QString &text);
// The outline of a GeoJSON polygon (longitude first); empty when it has none.
QList<GeoPoint> polygonToLatLngs(const nlohmann::ordered_json &polygon);
// The areas of an answer (a map, or a text holding one) under "items". Strict: throws
// std::runtime_error when the answer, the list or one of its elements has another shape.
QList<CoverageItem> parseCoverageItems(const nlohmann::ordered_json &answer);
// The answer as a map: itself, or the map its text form holds. Throws std::runtime_error
// when it is neither.
nlohmann::ordered_json coverageAnswerMap(const nlohmann::ordered_json &answer);
}  // namespace vorna
