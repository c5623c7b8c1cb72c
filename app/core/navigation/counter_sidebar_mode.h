#pragma once

#include <QString>

#include <optional>

namespace vorna {

// The counter sidebar's modes, each with its width in logical pixels.
enum class CounterSidebarMode { full, icons, hidden };

int counterSidebarWidth(CounterSidebarMode mode);
// "full", "icons", "hidden".
QString counterSidebarModeName(CounterSidebarMode mode);
// None for a text that names no mode.
std::optional<CounterSidebarMode> counterSidebarModeFromName(const QString &name);
// Without a chosen mode: full from 1100 pixels, icons below.
CounterSidebarMode automaticSidebarMode(int windowWidth);
// The mode whose width is nearest to width; ties go to the earlier of full, icons, hidden.
CounterSidebarMode nearestSidebarMode(qreal width);

}  // namespace vorna
