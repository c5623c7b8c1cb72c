#pragma once

#include "vor_fig_pose.h"

#include <span>

namespace vorna {

// The keyframes of a sequence, in increasing t from 0 to 1; "exchange" is built on first
// use from "putback" (an empty cylinder, squeezed into 0–0.48) and "lift" (0.52–1).
const VorFigKeyframes &kVorFigSeqs(VorFigSeq seq);

// The pose at progress x: smoothstep between the keyframes around x; the hold and the
// empty flag switch at the eased midpoint. An empty list gives the rest pose.
VorFigPose vorFigSample(std::span<const VorFigKeyframe> keyframes, double x);

}  // namespace vorna
