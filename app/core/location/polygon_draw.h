#pragma once

#include <QList>
#include <QPointF>

namespace vorna {

// Outlines traced on the map, in logical screen pixels. A ring is implicitly closed and does
// not repeat its first corner.

// The trace as a ring of at most 60 corners; a trace that ends near its start loses its
// last corner so that the ring closes by itself.
QList<QPointF> traceToPolygon(const QList<QPointF> &trace);

// Ramer-Douglas-Peucker: the points farther than tolerance from the simplified path are
// kept; the first and the last point always are.
QList<QPointF> simplifyPath(const QList<QPointF> &points, double tolerance);

// True when two edges that share no corner cross properly; touching and collinear overlap
// do not count.
bool ringSelfIntersects(const QList<QPointF> &ring);

}  // namespace vorna
