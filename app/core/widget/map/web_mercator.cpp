/*
 * Converts between geographic coordinates and pixels on the zoomed world square; project and
 * unproject undo each other within the drawn latitudes, given the same zoom.
 */
#include "web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorna::WebMercator {

double worldSize(double zoom)
{
    return kTileSize * std::exp2(zoom);
}

QPointF project(const GeoPoint &point, double zoom)
{
    const double size = worldSize(zoom);
    // At a pole the sine would be ±1 and the logarithm below infinite.
    const double latitude = std::clamp(point.latitude(), -kMaxLatitude, kMaxLatitude);
    const double sine = std::sin(latitude * std::numbers::pi / 180.0);
    const double x = (point.longitude() + 180.0) / 360.0 * size;
    const double y =
        (0.5 - std::log((1.0 + sine) / (1.0 - sine)) / (4.0 * std::numbers::pi)) * size;
    return {x, y};
}

GeoPoint unproject(const QPointF &pixel, double zoom)
{
    const double size = worldSize(zoom);
    const double longitude = pixel.x() / size * 360.0 - 180.0;
    // y = 0 gives π, hence about 85.05°; y = size / 2 gives 0, the equator.
    const double n = std::numbers::pi - 2.0 * std::numbers::pi * pixel.y() / size;
    const double latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return GeoPoint(latitude, longitude);
}

}  // namespace vorna::WebMercator
