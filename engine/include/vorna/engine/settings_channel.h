#pragma once

// The engine's own channel on which it tells the app library the desktop's settings.
namespace vorna::engine::settings {

inline constexpr char kChannel[] = "vorna/settings";

// Served by the engine: answers the desktop's present settings.
inline constexpr char kRead[] = "read";
// Called on the app side with the settings after each change.
inline constexpr char kChanged[] = "changed";

// The settings, one object with these members: the factor that text sizes are multiplied
// by (a number, 1 for normal text) and four flags.
inline constexpr char kTextScaleFactor[] = "textScaleFactor";
inline constexpr char kBoldText[] = "boldText";
inline constexpr char kHighContrast[] = "highContrast";
inline constexpr char kDisableAnimations[] = "disableAnimations";
inline constexpr char kReduceMotion[] = "reduceMotion";

}  // namespace vorna::engine::settings
