/*
 * Turns a finger trace into a small ring and tests rings for self-crossing. traceToPolygon runs
 * simplifyPath with a growing tolerance until the corner limit is met, then drops a last corner
 * that nearly repeats the first. ringSelfIntersects works on any ring and relies on the sign of
 * cross products.
 */
#include "polygon_draw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace vorna {

namespace {

constexpr double kInitialTolerance = 6.0;
constexpr double kToleranceGrowth = 1.5;
constexpr qsizetype kMaxCorners = 60;

// The square of the distance from p to the nearest point of the segment a–b: compared
// against the tolerance squared, it orders points as the distance does without a root.
double squaredDistanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double lengthSquared = dx * dx + dy * dy;
    double nearestX = a.x();
    double nearestY = a.y();
    // A segment of zero length, as when a trace ends exactly where it began, would divide by zero;
    // the distance to point a is used instead.
    if (lengthSquared != 0.0) {
        const double t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / lengthSquared, 0.0, 1.0);
        nearestX += dx * t;
        nearestY += dy * t;
    }
    const double ex = p.x() - nearestX;
    const double ey = p.y() - nearestY;
    return ex * ex + ey * ey;
}

// The sign tells on which side of the line from o through a the point b lies; zero means
// collinear.
double cross(const QPointF &o, const QPointF &a, const QPointF &b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

bool oppositeSigns(double a, double b)
{
    return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0);
}

// Each segment must have its ends strictly on opposite sides of the other's line. A zero product
// fails the test, which is why touching does not count.
bool segmentsCross(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4)
{
    if (!oppositeSigns(cross(p3, p4, p1), cross(p3, p4, p2)))
        return false;
    return oppositeSigns(cross(p1, p2, p3), cross(p1, p2, p4));
}

}  // namespace

QList<QPointF> simplifyPath(const QList<QPointF> &points, double tolerance)
{
    const qsizetype n = points.size();
    if (n < 3)
        return points;
    std::vector<bool> keep(static_cast<std::size_t>(n), false);
    keep.front() = true;
    keep.back() = true;
    const QPointF *at = points.constData();
    const double limit = tolerance * tolerance;
    // An explicit stack of index ranges replaces recursion, so a long trace cannot exhaust the
    // call stack. The order of ranges does not matter, since the kept points are collected by
    // index at the end.
    std::vector<std::pair<qsizetype, qsizetype>> stack{{0, n - 1}};
    while (!stack.empty()) {
        const auto [s, e] = stack.back();
        stack.pop_back();
        std::optional<qsizetype> farthest;
        double best = 0.0;
        for (qsizetype k = s + 1; k < e; ++k) {
            const double distance = squaredDistanceToSegment(at[k], at[s], at[e]);
            if (distance > best) {
                best = distance;
                farthest = k;
            }
        }
        if (farthest && best > limit) {
            keep[static_cast<std::size_t>(*farthest)] = true;
            stack.emplace_back(s, *farthest);
            stack.emplace_back(*farthest, e);
        }
    }
    QList<QPointF> result;
    for (qsizetype i = 0; i < n; ++i) {
        if (keep[static_cast<std::size_t>(i)])
            result.append(points[i]);
    }
    return result;
}

QList<QPointF> traceToPolygon(const QList<QPointF> &trace)
{
    double tolerance = kInitialTolerance;
    QList<QPointF> result = simplifyPath(trace, tolerance);
    // Each round starts again from the full trace with a tolerance of 6, 9, 13.5 and so on, so
    // errors do not add up across rounds.
    while (result.size() > kMaxCorners) {
        tolerance *= kToleranceGrowth;
        result = simplifyPath(trace, tolerance);
    }
    // Three corners or fewer are left alone, as removing one could leave no triangle.
    if (result.size() <= 3)
        return result;
    const QPointF gap = result.last() - result.first();
    // The closing distance follows the final tolerance: under 12 pixels at 6, under 18 at 9.
    if (std::hypot(gap.x(), gap.y()) < 2.0 * tolerance)
        result.removeLast();
    return result;
}

bool ringSelfIntersects(const QList<QPointF> &ring)
{
    const qsizetype n = ring.size();
    if (n <= 3)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        for (qsizetype j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and are skipped, including the wrap-around pair:
            // with four corners, edges 0 and 3 meet at corner 0.
            if (j == i + 1 || (j + 1) % n == i)
                continue;
            if (segmentsCross(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

}  // namespace vorna
