/*
 * Turns an animation's linear progress into scales, offsets and opacities. Each public function
 * hands its list of segments to sequenceAt, which eases the progress once, finds the segment it
 * falls in and interpolates between that segment's ends.
 */
#include "daily_reward_motion.h"

#include <QEasingCurve>
#include <QPointF>

#include <initializer_list>

namespace vorna::daily_reward_motion {

namespace {

// The weight is relative to the others in its list, so a lone segment can simply weigh 1.
struct Segment
{
    qreal begin;
    qreal end;
    qreal weight;
};

// The ease-out curve: the cubic Bézier through (0, 0), (0.58, 1) and (1, 1).
const QEasingCurve &easeOut()
{
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        bezier.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return bezier;
    }();
    return curve;
}

// Weights divide the eased progress, not the time. For popScale at eased 0.5, the second segment
// spans 0.35 to 0.65, so local is 0.5 and the result 0.93 + 0.15 * 0.5 = 1.005.
qreal sequenceAt(std::initializer_list<Segment> segments, qreal t)
{
    const qreal eased = easeOut().valueForProgress(qBound(0.0, t, 1.0));
    qreal total = 0;
    for (const Segment &segment : segments)
        total += segment.weight;
    qreal start = 0;
    for (const Segment &segment : segments) {
        const qreal share = segment.weight / total;
        // The last segment also takes any progress that rounding leaves beyond the summed shares.
        if (eased <= start + share || &segment == segments.end() - 1) {
            const qreal local = share > 0 ? qBound(0.0, (eased - start) / share, 1.0) : 1;
            return segment.begin + (segment.end - segment.begin) * local;
        }
        start += share;
    }
    return segments.begin()->begin;
}

}  // namespace

qreal popScale(qreal t)
{
    return sequenceAt({{1.0, 0.93, 35}, {0.93, 1.08, 30}, {1.08, 1.0, 35}}, t);
}

qreal floatScale(qreal t)
{
    return sequenceAt({{0.7, 1.05, 18}, {1.05, 1.0, 10}, {1.0, 1.0, 47}, {1.0, 0.9, 25}}, t);
}

qreal floatY(qreal t)
{
    return sequenceAt({{0, -6, 18}, {-6, -26, 57}, {-26, -38, 25}}, t);
}

qreal floatOpacity(qreal t)
{
    // The breaks at 18 and 75 match those of floatY, so the label fades out during its last
    // stretch of rise.
    return sequenceAt({{0, 1, 18}, {1, 1, 57}, {1, 0, 25}}, t);
}

qreal ringScale(qreal t)
{
    return sequenceAt({{0.85, 1.6, 1}}, t);
}

qreal ringOpacity(qreal t)
{
    return sequenceAt({{0.55, 0, 1}}, t);
}

}  // namespace vorna::daily_reward_motion
