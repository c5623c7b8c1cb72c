/*
 * Places figure points by angle and length, and finds the joint between two limb ends with the law
 * of cosines.
 */
#include "vor_fig_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorna {

namespace {

constexpr double kFigIkFoldMargin = 0.05;
constexpr double kFigIkReach = 0.995;

}  // namespace

QPointF vorFigPt(QPointF origin, double angleDegrees, double length)
{
    const double a = angleDegrees * std::numbers::pi / 180;
    return origin + QPointF(length * std::sin(a), length * std::cos(a));
}

QPointF vorFigIk(QPointF root, QPointF target, double first, double second)
{
    const double dx = target.x() - root.x();
    const double dy = target.y() - root.y();
    // The lower bound also keeps d above zero for the division below when root and target
    // coincide.
    const double d = std::clamp(std::hypot(dx, dy), std::abs(first - second) + kFigIkFoldMargin,
                                (first + second) * kFigIkReach);
    const double base = std::atan2(dy, dx);
    const double cosGamma =
        std::clamp((first * first + d * d - second * second) / (2 * first * d), -1.0, 1.0);
    const double gamma = std::acos(cosGamma);
    // With y down, subtracting gamma bends a hanging limb towards +x: lengths 6 and 6 with the
    // target 10 below give a joint at about (3.3, 5).
    return root + QPointF(first * std::cos(base - gamma), first * std::sin(base - gamma));
}

}  // namespace vorna
