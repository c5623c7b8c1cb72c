#pragma once

#include "core/widget/map/geo_point.h"

#include <nlohmann/json_fwd.hpp>

#include <QList>

namespace vorna {

// The ring as a GeoJSON Polygon, {"type": "Polygon", "coordinates": [ring]}: each corner as
// [longitude, latitude], counter-clockwise as GeoJSON asks, closed by the first corner once
// more. points: 3 or more, without the closing repeat.
nlohmann::ordered_json serviceAreaPolygonPayload(const QList<GeoPoint> &points);

}  // namespace vorna
