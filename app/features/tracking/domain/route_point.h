#pragma once

#include <QString>

#include <vector>

namespace vorna {

// A point of a road route in degrees.
struct RoutePoint final
{
    double lat = 0;
    double lng = 0;

    bool operator==(const RoutePoint &) const = default;
};

// Google's encoded polyline (precision 1e5) as points. Decoding ends with the points so far
// at the end of the text, inside an unfinished value or pair, at a character outside '?'
// to '~', and at a value longer than 7 chunks (beyond any coordinate): hostile text never
// grows the shift or the sums without bound.
std::vector<RoutePoint> decodePolyline(const QString &text);

// a + (b - a)·t.
RoutePoint lerpPoint(const RoutePoint &a, const RoutePoint &b, double t);

// 1 − (1 − t)³ with t held within 0 and 1.
double easeOutCubic(double t);

// The part of route ahead of rider: rider's foot point on the nearest segment (the earlier on
// a tie, measured on a plane around rider) followed by the rest of the route. A route of fewer
// than 2 points comes back unchanged.
std::vector<RoutePoint> remainingRoute(const std::vector<RoutePoint> &route,
                                       const RoutePoint &rider);

}  // namespace vorna
