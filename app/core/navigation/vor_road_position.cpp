/*
 * Turns a time into a point of the looping walk by subtracting stage after stage until the rest
 * falls inside one.
 */
#include "vor_road_position.h"

#include <cmath>

namespace vorna {

VorRoadPosition vorRoadPositionAt(qreal ms)
{
    const qreal total = kVorRoadTotalMs;
    // The second fmod lifts negatives: -200 gives 27,000.
    qreal t = std::fmod(std::fmod(ms, total) + total, total);
    qreal previousX = kVorRoadStartX;
    for (std::size_t index = 0; index < kVorRoadStages.size(); ++index) {
        const VorRoadStage &stage = kVorRoadStages[index];
        if (t < stage.moveMs) {
            const qreal p = t / stage.moveMs;
            // Smoothstep: 800 ms into stage 0, p and eased are 0.5, so x is -6.
            const qreal eased = p <= 0 ? 0 : p >= 1 ? 1 : p * p * (3 - 2 * p);
            return {previousX + (stage.x - previousX) * eased, true, stage.carry, int(index)};
        }
        if (t - stage.moveMs < stage.holdMs)
            return {stage.x, false, stage.carry, int(index)};
        previousX = stage.x;
        t -= stage.moveMs + stage.holdMs;
    }
    // Only a time that is not a number gets here.
    return {};
}

}  // namespace vorna
