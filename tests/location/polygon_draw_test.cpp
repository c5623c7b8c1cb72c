#include "core/location/polygon_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using vorna::ringSelfIntersects;
using vorna::simplifyPath;
using vorna::traceToPolygon;

// count points evenly spaced on a circle of radius around the origin, from angle 0 to the
// angle where the chord back to the start is gap pixels long.
QList<QPointF> arc(double radius, int count, double gap)
{
    const double end = 2.0 * std::numbers::pi - 2.0 * std::asin(gap / (2.0 * radius));
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const double angle = end * i / (count - 1);
        points.append({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

TEST(SimplifyPath, ShortPathsComeBackUnchanged)
{
    const QList<QList<QPointF>> paths = {{}, {{1, 1}}, {{0, 0}, {50, 80}}};
    for (const QList<QPointF> &path : paths)
        EXPECT_EQ(simplifyPath(path, 6.0), path);
}

TEST(SimplifyPath, StraightTraceKeepsItsEndsOnly)
{
    QList<QPointF> line;
    for (int i = 0; i < 100; ++i)
        line.append({i * 3.0, i * 2.0});
    const QList<QPointF> ends = {line.first(), line.last()};
    EXPECT_EQ(simplifyPath(line, 6.0), ends);
    // The editor discards anything under three corners.
    EXPECT_EQ(traceToPolygon(line), ends);
}

TEST(SimplifyPath, KeepsOnlyPointsBeyondTheTolerance)
{
    // A deviation of exactly the tolerance stays out.
    EXPECT_EQ(simplifyPath({{0, 0}, {10, 6}, {20, 0}}, 6.0), (QList<QPointF>{{0, 0}, {20, 0}}));
    // Of two equally distant peaks the first is split at; the second then lies close enough.
    EXPECT_EQ(simplifyPath({{0, 0}, {10, 7}, {20, 0}, {30, 7}, {40, 0}}, 6.0),
              (QList<QPointF>{{0, 0}, {10, 7}, {40, 0}}));
    // A spike off a segment whose ends coincide is measured from that point.
    const QList<QPointF> loop = {{0, 0}, {3, 4}, {0, 0}};
    EXPECT_EQ(simplifyPath(loop, 4.9), loop);
    EXPECT_EQ(simplifyPath(loop, 5.0), (QList<QPointF>{{0, 0}, {0, 0}}));
}

TEST(TraceToPolygon, CircleClosesWhenItsEndNearsItsStart)
{
    struct Case
    {
        double gap;
        qsizetype corners;
    };
    const Case cases[] = {{10.0, 16}, {20.0, 17}};
    for (const Case &c : cases) {
        const QList<QPointF> trace = arc(100.0, 500, c.gap);
        const QList<QPointF> simplified = simplifyPath(trace, 6.0);
        EXPECT_EQ(simplified.size(), 17) << c.gap;
        const QList<QPointF> ring = traceToPolygon(trace);
        EXPECT_EQ(ring.size(), c.corners) << c.gap;
        EXPECT_EQ(ring, simplified.first(c.corners)) << c.gap;
        EXPECT_FALSE(ringSelfIntersects(ring)) << c.gap;
    }
}

TEST(TraceToPolygon, RaisesTheToleranceUntilSixtyCornersAndClosesWithTheFinalOne)
{
    // A large circle needs 80 corners at 6 and 65 at 9, 13.5 and 20.25; 30.375 gives 33. Its
    // 20 px gap is more than twice the first tolerance but less than twice the final one.
    const QList<QPointF> trace = arc(5000.0, 2000, 20.0);
    for (const double tolerance : {6.0, 9.0, 13.5, 20.25})
        ASSERT_GT(simplifyPath(trace, tolerance).size(), 60) << tolerance;
    const QList<QPointF> final = simplifyPath(trace, 30.375);
    ASSERT_LE(final.size(), 60);
    EXPECT_EQ(traceToPolygon(trace), final.first(final.size() - 1));
}

TEST(TraceToPolygon, DegenerateTracesEndWithoutCrashing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QList<QPointF> same(50, QPointF(7, 7));
    EXPECT_EQ(traceToPolygon(same), (QList<QPointF>{{7, 7}, {7, 7}}));
    QList<QPointF> hostile;
    for (int i = 0; i < 200; ++i)
        hostile.append(i % 3 == 0 ? QPointF(nan, i) : QPointF(i % 2 ? inf : -inf, i * 5.0));
    const QList<QPointF> ring = traceToPolygon(hostile);
    EXPECT_LE(ring.size(), 60);
    EXPECT_FALSE(traceToPolygon({}).size());
}

TEST(RingSelfIntersects, Cases)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        QList<QPointF> ring;
        bool crosses;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"one corner", {{1, 1}}, false},
        {"triangle", {{0, 0}, {10, 0}, {5, 10}}, false},
        {"flat triangle", {{0, 0}, {10, 0}, {5, 0}}, false},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true},
        {"edges touch at a corner point", {{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}, {2, 2}}, false},
        {"corner on another edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}}, false},
        {"collinear overlap", {{0, 0}, {4, 0}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}, false},
        {"crossing of the first and a middle edge",
         {{0, 0}, {10, 0}, {10, 5}, {5, -5}, {0, 5}},
         true},
        {"only the closing edge crosses", {{5, -5}, {0, 0}, {10, 0}, {10, 10}, {4, 10}}, true},
        {"all corners alike", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, false},
        {"not a number", {{nan, 0}, {10, nan}, {10, 10}, {0, 10}, {nan, nan}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ringSelfIntersects(c.ring), c.crosses) << c.name;
}

}  // namespace
