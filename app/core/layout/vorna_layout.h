#pragma once

#include <QtGlobal>

class QWidget;

namespace vorna {

// The switch between narrow and wide page layouts.
class VornaLayout final
{
public:
    VornaLayout() = delete;

    static constexpr qreal wideBreakpoint = 840;

    // Whether the window that holds context is wide (at least 840 logical pixels).
    static bool isWide(const QWidget *context);
    static bool isWideWidth(qreal logicalWidth) { return logicalWidth >= wideBreakpoint; }

    static constexpr int phoneShortestSide = 599;

    // Whether the window that holds context counts as a phone: its shorter side (the width
    // in portrait, the height in landscape) at most 599 logical pixels.
    static bool isPhoneSized(const QWidget *context);
};

}  // namespace vorna
