#pragma once

#include "core/widget/map/geo_point.h"

#include <QList>

namespace vorna {

// What keeps a ring of corners from being a service area.
enum class RingFault {
    none,
    tooFew,   // fewer than 3 distinct corners
    crossed,  // two edges cross, the ring touches itself, or it encloses next to nothing
};

// A drawn ring made fit to save: its corners without repeats, and what is wrong with it.
struct CheckedRing final
{
    QList<GeoPoint> corners{};
    RingFault fault = RingFault::tooFew;

    bool operator==(const CheckedRing &) const = default;
};

// Drops corners that repeat the one before (the last repeating the first too), then checks
// the ring on a local flat projection: a corner met twice, edges that cross, or an area
// below 1/100000 of its perimeter squared (three corners in a line, a sliver) is crossed.
CheckedRing checkServiceAreaRing(const QList<GeoPoint> &points);

// The ring in counter-clockwise order (longitude east, latitude north), from the same
// first corner; a ring already so, or without area, as it is.
QList<GeoPoint> counterClockwise(const QList<GeoPoint> &ring);

}  // namespace vorna
