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
};

}  // namespace vorna
