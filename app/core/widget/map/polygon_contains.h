#pragma once

#include "geo_point.h"

#include <QList>

namespace vorna {

// Even-odd ray casting with latitude as y and longitude as x; the ring is closed between
// its last and first points. An empty ring contains nothing.
bool polygonContains(const QList<GeoPoint> &points, const GeoPoint &point);

}  // namespace vorna
