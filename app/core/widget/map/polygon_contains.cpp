/*
 * Counts the edges crossed by a ray towards greater longitudes; an odd count means inside.
 */
#include "polygon_contains.h"

namespace vorna {

bool polygonContains(const QList<GeoPoint> &points, const GeoPoint &point)
{
    bool inside = false;
    for (qsizetype i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const GeoPoint &a = points[i];
        const GeoPoint &b = points[j];
        // A vertex level with the point counts as above it for both its edges, and level edges are
        // skipped before the division.
        if ((point.latitude() < a.latitude()) == (point.latitude() < b.latitude()))
            continue;
        const double x = (b.longitude() - a.longitude()) * (point.latitude() - a.latitude()) /
                             (b.latitude() - a.latitude()) +
                         a.longitude();
        if (point.longitude() < x)
            inside = !inside;
    }
    return inside;
}

}  // namespace vorna
