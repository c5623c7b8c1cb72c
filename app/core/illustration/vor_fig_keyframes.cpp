/*
 * Holds the pose tables of the figure's sequences and blends between their keyframes. A caller
 * takes a table from kVorFigSeqs and hands it to vorFigSample with a progress value, which mixes
 * the two keyframes around it into one pose. The tables are function-local statics, built on first
 * use and then shared, so the returned references stay valid while the program runs. Sampling
 * keeps no state and relies on keyframes sorted by t.
 */
#include "vor_fig_keyframes.h"

#include <algorithm>
#include <map>

namespace vorna {

namespace {

constexpr double kFigMinSpan = 0.0001;
constexpr double kFigExchangeHalf = 0.48;
constexpr double kFigExchangeLiftStart = 0.52;

// The braces fill VorFigPose by position, so the order here must match its members; swapping two
// of its angles would still compile.
VorFigKeyframe figFrame(double t, double crouch, double lean, double fS, double fE, double bS,
                        double bE, double hip, std::optional<VorFigHold> hold = std::nullopt)
{
    return {t, {crouch, lean, fS, fE, bS, bE, hip, hold, false}};
}

VorFigKeyframe figRestFrame(double t)
{
    return {t, VorFigPose::rest()};
}

const VorFigKeyframes &figLift()
{
    // The hands go down empty and come back empty. Since a hold switches half-way between two
    // keyframes, the load is held from about 0.39 to 0.86.
    static const VorFigKeyframes frames{
        figRestFrame(0),
        figFrame(0.14, 0.14, -7, -12, 14, -16, 16, 0),
        figFrame(0.34, 0.94, 24, 54, 26, 44, 22, -3),
        figFrame(0.44, 0.9, 22, 52, 22, 42, 18, -3, VorFigHold::hands),
        figFrame(0.62, 0.1, -9, 18, 40, 14, 36, 2, VorFigHold::hands),
        figFrame(0.82, 0.58, 20, 50, 20, 40, 16, 9, VorFigHold::hands),
        figFrame(0.9, 0.52, 18, 48, 18, 38, 14, 9),
        figRestFrame(1),
    };
    return frames;
}

const VorFigKeyframes &figPutback()
{
    static const VorFigKeyframes frames{
        figRestFrame(0),
        figFrame(0.14, 0.2, 14, 30, 14, 24, 16, 5),
        figFrame(0.3, 0.72, 22, 50, 22, 40, 18, 9, VorFigHold::hands),
        figFrame(0.5, 0.14, -8, 20, 38, 16, 34, 3, VorFigHold::hands),
        figFrame(0.76, 0.88, 24, 54, 24, 44, 20, -3, VorFigHold::hands),
        figFrame(0.86, 0.8, 22, 50, 20, 40, 16, -3),
        figRestFrame(1),
    };
    return frames;
}

const VorFigKeyframes &figWrap()
{
    static const VorFigKeyframes frames{
        figRestFrame(0),
        figFrame(0.2, 0.16, 14, 46, 30, 34, 26, 0),
        figFrame(0.45, 0.12, 12, 22, 54, 52, 20, 0),
        figFrame(0.7, 0.16, 14, 50, 24, 26, 46, 0),
        figFrame(1, 0, 6, 20, 22, 8, 20, 0),
    };
    return frames;
}

const VorFigKeyframes &figThrow()
{
    static const VorFigKeyframes frames{
        figFrame(0, 0, 6, 20, 22, -13, 16, 0),
        figFrame(0.3, 0.24, -16, -54, 38, -40, 30, -4),
        figFrame(0.52, 0.1, 26, 74, 6, 30, 10, 3),
        figFrame(0.72, 0, 18, 58, 14, 18, 18, 2),
        figRestFrame(1),
    };
    return frames;
}

const VorFigKeyframes &figPickup()
{
    // Ends with the load on the shoulder instead of at rest, so a carry pose that follows should
    // have nearly the same angles.
    static const VorFigKeyframes frames{
        figRestFrame(0),
        figFrame(0.22, 0.92, 24, 54, 26, 44, 22, 0),
        figFrame(0.36, 0.88, 22, 52, 22, 42, 18, 0, VorFigHold::hands),
        figFrame(0.62, 0.12, -10, 16, 42, 12, 38, 0, VorFigHold::hands),
        figFrame(1, 0, -8, -104, -26, 12, 16, 0, VorFigHold::shoulder),
    };
    return frames;
}

// Puts an empty cylinder down, then lifts a full one.
VorFigKeyframes buildExchange()
{
    VorFigKeyframes frames;
    // Working on copies leaves the shared putback table unchanged. A t of 0.3 becomes 0.144 here,
    // and 0.34 in the lift becomes 0.6832. Both parts meet in the rest pose, so nothing moves
    // between 0.48 and 0.52.
    for (VorFigKeyframe frame : figPutback()) {
        frame.t *= kFigExchangeHalf;
        frame.pose.emptyLoad = true;
        frames.push_back(frame);
    }
    for (VorFigKeyframe frame : figLift()) {
        frame.t = kFigExchangeLiftStart + kFigExchangeHalf * frame.t;
        frames.push_back(frame);
    }
    return frames;
}

double figLerp(double a, double b, double s)
{
    return a + (b - a) * s;
}

}  // namespace

const VorFigKeyframes &kVorFigSeqs(VorFigSeq seq)
{
    switch (seq) {
    case VorFigSeq::lift:
        return figLift();
    case VorFigSeq::pickup:
        return figPickup();
    case VorFigSeq::putback:
        return figPutback();
    case VorFigSeq::throwSeq:
        return figThrow();
    case VorFigSeq::wrap:
        return figWrap();
    case VorFigSeq::exchange:
        break;
    }
    static const VorFigKeyframes exchange = buildExchange();
    return exchange;
}

VorFigPose vorFigSample(std::span<const VorFigKeyframe> keyframes, double x)
{
    if (keyframes.empty())
        return VorFigPose::rest();
    if (x <= 0)
        return keyframes.front().pose;
    if (x >= 1)
        return keyframes.back().pose;
    std::size_t i = 1;
    // Stops at the first keyframe at or past x, so an x equal to a keyframe's t gives that
    // keyframe's pose. With a single keyframe i is already the list's size, and that pose is
    // returned below.
    while (i < keyframes.size() && keyframes[i].t < x)
        ++i;
    if (i >= keyframes.size())
        return keyframes.back().pose;
    const VorFigKeyframe &a = keyframes[i - 1];
    const VorFigKeyframe &b = keyframes[i];
    // Two keyframes at the same t would otherwise divide by zero.
    const double span = std::max(b.t - a.t, kFigMinSpan);
    const double u = (x - a.t) / span;
    // For the lift at x = 0.19, between 0.14 and 0.34, u is 0.25 and s about 0.156, which takes
    // crouch from 0.14 to 0.265.
    const double s = u <= 0 ? 0 : u >= 1 ? 1 : u * u * (3 - 2 * u);
    const VorFigPose &from = a.pose;
    const VorFigPose &to = b.pose;
    const VorFigPose &discrete = s >= 0.5 ? to : from;
    return {figLerp(from.crouch, to.crouch, s),
            figLerp(from.lean, to.lean, s),
            figLerp(from.frontShoulder, to.frontShoulder, s),
            figLerp(from.frontElbow, to.frontElbow, s),
            figLerp(from.backShoulder, to.backShoulder, s),
            figLerp(from.backElbow, to.backElbow, s),
            figLerp(from.hipShift, to.hipShift, s),
            discrete.hold,
            discrete.emptyLoad};
}

}  // namespace vorna
