#pragma once

#include <QColor>
#include <QPointF>

#include <array>

namespace vorna {

// How placeholder shapes (bones) look while content loads: a shimmer sweeping a gradient
// from base to highlight and back across each bone.
struct SkeletonConfig final
{
    QColor base{};
    QColor highlight{};
    // Gradient stops of base, highlight, base; clamped beyond the ends.
    std::array<qreal, 3> stops{0.1, 0.3, 0.4};
    // Directional alignments: x runs from the start edge (−1) to the end edge (1).
    QPointF begin{-1, -0.3};
    QPointF end{1, 0.3};
    // The gradient slides from sweepFrom to sweepTo of the bone once per period.
    qreal sweepFrom = -0.5;
    qreal sweepTo = 1.5;
    int periodMs = 1300;
    // Text bones round their corners by this share of the line height.
    qreal textBoneRadiusFactor = 0.5;
    bool justifyMultiLineText = true;
    bool containersAsBones = true;
    // The cross-fade between skeleton and content is configured but off.
    bool switchAnimationEnabled = false;
    int switchDurationMs = 300;

    bool operator==(const SkeletonConfig &) const = default;
};

}  // namespace vorna
