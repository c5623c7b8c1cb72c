#pragma once

#include "geo_point.h"

#include <QPointF>

namespace vorna {

// The Web Mercator projection (EPSG:3857) in tile pixels: at zoom z the world is a square
// of 256 · 2^z logical pixels, x growing east from longitude -180 and y growing south from
// the top edge. Latitudes beyond ±kMaxLatitude are drawn at the edge.
namespace WebMercator {

inline constexpr double kTileSize = 256.0;
inline constexpr double kMaxLatitude = 85.05112877980659;

double worldSize(double zoom);
QPointF project(const GeoPoint &point, double zoom);
GeoPoint unproject(const QPointF &pixel, double zoom);

}  // namespace WebMercator

}  // namespace vorna
