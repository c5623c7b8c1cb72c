#pragma once

#include "core/illustration/vor_fig_pose.h"

#include <QtGlobal>

#include <array>

namespace vorna {

// One stage of the road strip's delivery: where the figure stands (percent of the strip's
// width), how long it walks there and stands there, and how it carries the cylinder then.
struct VorRoadStage final
{
    qreal x = 0;
    int moveMs = 0;
    int holdMs = 0;
    VorFigCarry carry = VorFigCarry::none;
};

inline constexpr std::array<VorRoadStage, 6> kVorRoadStages{{
    {6, 1600, 2200, VorFigCarry::none},
    {26, 1500, 2400, VorFigCarry::none},
    {46, 1500, 2400, VorFigCarry::shoulder},
    {78, 4200, 4200, VorFigCarry::bike},
    {94, 1600, 2600, VorFigCarry::down},
    {120, 2100, 900, VorFigCarry::none},
}};

// Where the figure enters from: off the left edge.
inline constexpr qreal kVorRoadStartX = -18;

// One cycle: every stage's walk and stand, 27,200 ms.
inline constexpr int kVorRoadTotalMs = [] {
    int sum = 0;
    for (const VorRoadStage &stage : kVorRoadStages)
        sum += stage.moveMs + stage.holdMs;
    return sum;
}();

struct VorRoadPosition final
{
    qreal x = kVorRoadStartX;
    bool moving = false;
    VorFigCarry carry = VorFigCarry::none;
    int stage = 0;

    bool operator==(const VorRoadPosition &) const = default;
};

// The figure at ms into the loop (any time, negative ones too): walking eased into a stage,
// or standing at it.
VorRoadPosition vorRoadPositionAt(qreal ms);

}  // namespace vorna
