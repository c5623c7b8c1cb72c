#pragma once

#include <QtGlobal>

namespace vorna::daily_reward_motion {

// The celebration's values at a controller's raw value t (0..1), after the ease-out curve,
// each a sequence of segments whose weights share the run.
// The button's scale, over 500 ms: 1 → 0.93 (35), 0.93 → 1.08 (30), 1.08 → 1 (35).
qreal popScale(qreal t);
// The floating label, over 900 ms: its scale 0.7 → 1.05 (18), 1.05 → 1 (10), 1 (47),
// 1 → 0.9 (25); its offset in pixels 0 → -6 (18), -6 → -26 (57), -26 → -38 (25); its
// opacity 0 → 1 (18), 1 (57), 1 → 0 (25).
qreal floatScale(qreal t);
qreal floatY(qreal t);
qreal floatOpacity(qreal t);
// The ring, over 550 ms: its scale 0.85 → 1.6 and its opacity 0.55 → 0.
qreal ringScale(qreal t);
qreal ringOpacity(qreal t);

inline constexpr int kPopMs = 500;
inline constexpr int kBurstMs = 900;
inline constexpr int kRingMs = 550;

}  // namespace vorna::daily_reward_motion
