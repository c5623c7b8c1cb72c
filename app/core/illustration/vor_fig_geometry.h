#pragma once

#include <QPointF>

namespace vorna {

// origin + length · (sin a, cos a): the point at angle a (degrees from straight down,
// growing towards +x) and length from origin.
QPointF vorFigPt(QPointF origin, double angleDegrees, double length);

// The middle joint of a two-segment limb from root to target with the given segment
// lengths; the reach is clamped so that the limb never fully straightens or folds, and the
// joint lies on the side a forward-facing knee or elbow bends to.
QPointF vorFigIk(QPointF root, QPointF target, double first, double second);

}  // namespace vorna
