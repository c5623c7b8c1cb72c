#pragma once

#include <optional>
#include <vector>

namespace vorna {

// How a load is held in a pose.
enum class VorFigHold { hands, shoulder, trolley };

// What a figure shows when no sequence plays.
enum class VorFigCarry { none, shoulder, trolley, down, bike };

// The keyframe sequences a figure can play.
enum class VorFigSeq { lift, pickup, putback, throwSeq, wrap, exchange };

// The joint angles of the delivery person in figure space (40 × 46 units, y down, facing
// +x); angles in degrees from the downward vertical, growing towards +x.
struct VorFigPose final
{
    double crouch = 0;  // 0 upright, up to 0.94 in the deepest keyframe
    double lean = 0;    // forward tilt of the torso
    double frontShoulder = 13;
    double frontElbow = 14;
    double backShoulder = -13;
    double backElbow = 16;
    double hipShift = 0;  // figure units
    std::optional<VorFigHold> hold{};
    bool emptyLoad = false;  // the held cylinder is empty (drawn dashed)

    // Standing upright, arms hanging slightly forward and back.
    static VorFigPose rest() { return {}; }

    VorFigPose copyWith(std::optional<double> newLean,
                        std::optional<bool> newEmptyLoad = std::nullopt) const
    {
        VorFigPose copy = *this;
        copy.lean = newLean.value_or(lean);
        copy.emptyLoad = newEmptyLoad.value_or(emptyLoad);
        return copy;
    }

    bool operator==(const VorFigPose &) const = default;
};

// A pose at t, the fraction (0 to 1) of a sequence's duration.
struct VorFigKeyframe final
{
    double t = 0;
    VorFigPose pose{};

    bool operator==(const VorFigKeyframe &) const = default;
};

using VorFigKeyframes = std::vector<VorFigKeyframe>;

}  // namespace vorna
