/*
 * Decodes a route's text into points and cuts a route down to what lies ahead of a position.
 * Decoded values are differences added to running sums, so an unreadable value has to end
 * decoding: skipping it would shift the points after it. The cut projects the route to metres
 * around the rider, finds the closest segment and puts the foot point, made by lerpPoint(), before
 * the remaining points. Nothing is kept between calls.
 */
#include "route_point.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace vorna {

namespace {

constexpr double kRoutePrecision = 1e5;
constexpr int kRouteMaxChunks = 7;
constexpr double kEarthRadiusM = 6371000;

// One value at position; none at the end of text or at a character that ends decoding.
std::optional<qint64> readPolylineValue(const QString &text, qsizetype &position)
{
    qint64 result = 0;
    int shift = 0;
    for (int chunk = 0; chunk < kRouteMaxChunks; ++chunk) {
        if (position >= text.size())
            return std::nullopt;
        const char16_t character = text.at(position++).unicode();
        if (character < 63 || character > 126)
            return std::nullopt;
        const int bits = character - 63;
        // The low five bits are payload, least significant chunk first; bit 0x20 says that another
        // chunk follows.
        result |= qint64(bits & 0x1f) << shift;
        shift += 5;
        // The lowest bit carries the sign. "A" is 65 - 63 = 2, which gives 1; "@" is 64 - 63 = 1,
        // which gives ~0 = -1.
        if (bits < 0x20)
            return (result & 1) ? ~(result >> 1) : (result >> 1);
    }
    return std::nullopt;
}

}  // namespace

std::vector<RoutePoint> decodePolyline(const QString &text)
{
    std::vector<RoutePoint> points;
    qsizetype position = 0;
    qint64 lat = 0;
    qint64 lng = 0;
    while (position < text.size()) {
        const std::optional<qint64> dLat = readPolylineValue(text, position);
        if (!dLat)
            break;
        const std::optional<qint64> dLng = readPolylineValue(text, position);
        if (!dLng)
            break;
        // Each value is below 2^35 and takes a character at least: the sums stay far
        // inside 64 bits for any text a string can hold.
        lat += *dLat;
        lng += *dLng;
        points.push_back({double(lat) / kRoutePrecision, double(lng) / kRoutePrecision});
    }
    return points;
}

RoutePoint lerpPoint(const RoutePoint &a, const RoutePoint &b, double t)
{
    return {a.lat + (b.lat - a.lat) * t, a.lng + (b.lng - a.lng) * t};
}

double easeOutCubic(double t)
{
    const double rest = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - rest * rest * rest;
}

std::vector<RoutePoint> remainingRoute(const std::vector<RoutePoint> &route,
                                       const RoutePoint &rider)
{
    if (route.size() < 2)
        return route;
    constexpr double kRadians = std::numbers::pi / 180;
    // A degree of longitude shrinks with the cosine of the latitude: at 60° it spans half the
    // metres of a degree of latitude. Unscaled, the wrong segment could come out nearest.
    const double xScale = kRadians * kEarthRadiusM * std::cos(rider.lat * kRadians);
    const double yScale = kRadians * kEarthRadiusM;
    const auto project = [&](const RoutePoint &point) {
        return std::pair((point.lng - rider.lng) * xScale, (point.lat - rider.lat) * yScale);
    };
    std::size_t best = 0;
    double bestT = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    auto start = project(route.front());
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const auto end = project(route[i + 1]);
        const double dx = end.first - start.first;
        const double dy = end.second - start.second;
        const double lengthSquared = dx * dx + dy * dy;
        // The rider is the origin, so the foot point lies at -start·d / |d|². From (-30, 40) to
        // (70, 40) that is 3000 / 10000 = 0.3: foot (0, 40), distance 40. The clamp keeps it on
        // the segment, and a segment of no length uses its start instead of dividing by zero.
        const double t =
            lengthSquared == 0
                ? 0
                : std::clamp(-(start.first * dx + start.second * dy) / lengthSquared, 0.0, 1.0);
        const double distance = std::hypot(start.first + t * dx, start.second + t * dy);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            bestT = t;
        }
        start = end;
    }
    std::vector<RoutePoint> ahead;
    ahead.reserve(route.size() - best);
    ahead.push_back(lerpPoint(route[best], route[best + 1], bestT));
    ahead.insert(ahead.end(), route.begin() + qsizetype(best + 1), route.end());
    return ahead;
}

}  // namespace vorna
