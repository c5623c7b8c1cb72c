#include "service_area_ring.h"

#include "core/location/polygon_draw.h"

#include <QPointF>

#include <cmath>
#include <numbers>

namespace vorna {

namespace {

constexpr double kMetresPerDegree = 111'320.0;
// Below this share of the perimeter squared a ring has no usable inside (a circle has
// 1/(4π), a 10 km × 50 m strip 1/800).
constexpr double kThinnestShare = 1e-5;

// The ring in metres on a plane tangent at its first corner: near enough over a city.
QList<QPointF> flattened(const QList<GeoPoint> &ring)
{
    const GeoPoint origin = ring.first();
    const double east = std::cos(origin.latitude() * std::numbers::pi / 180.0) * kMetresPerDegree;
    QList<QPointF> plane;
    plane.reserve(ring.size());
    for (const GeoPoint &corner : ring) {
        double longitude = corner.longitude() - origin.longitude();
        // A ring across the antimeridian stays in one piece.
        if (longitude > 180)
            longitude -= 360;
        else if (longitude < -180)
            longitude += 360;
        plane.append(QPointF(longitude * east, (corner.latitude() - origin.latitude()) * kMetresPerDegree));
    }
    return plane;
}

// Twice the signed area, positive when counter-clockwise.
double doubleSignedArea(const QList<QPointF> &ring)
{
    double sum = 0;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF &a = ring[i];
        const QPointF &b = ring[(i + 1) % ring.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

double perimeter(const QList<QPointF> &ring)
{
    double sum = 0;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF d = ring[(i + 1) % ring.size()] - ring[i];
        sum += std::hypot(d.x(), d.y());
    }
    return sum;
}

bool repeatsACorner(const QList<GeoPoint> &ring)
{
    for (qsizetype i = 0; i < ring.size(); ++i) {
        for (qsizetype j = i + 1; j < ring.size(); ++j) {
            if (ring[i] == ring[j])
                return true;
        }
    }
    return false;
}

}  // namespace

CheckedRing checkServiceAreaRing(const QList<GeoPoint> &points)
{
    CheckedRing checked;
    for (const GeoPoint &point : points) {
        if (checked.corners.isEmpty() || checked.corners.last() != point)
            checked.corners.append(point);
    }
    while (checked.corners.size() > 1 && checked.corners.last() == checked.corners.first())
        checked.corners.removeLast();
    if (checked.corners.size() < 3)
        return checked;
    const QList<QPointF> plane = flattened(checked.corners);
    const double length = perimeter(plane);
    const bool thin = std::abs(doubleSignedArea(plane)) / 2 < kThinnestShare * length * length;
    checked.fault = thin || repeatsACorner(checked.corners) || ringSelfIntersects(plane)
                        ? RingFault::crossed
                        : RingFault::none;
    return checked;
}

QList<GeoPoint> counterClockwise(const QList<GeoPoint> &ring)
{
    if (ring.size() < 3 || doubleSignedArea(flattened(ring)) >= 0)
        return ring;
    QList<GeoPoint> turned;
    turned.reserve(ring.size());
    turned.append(ring.first());
    for (qsizetype i = ring.size() - 1; i > 0; --i)
        turned.append(ring[i]);
    return turned;
}

}  // namespace vorna
