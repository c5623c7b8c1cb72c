#pragma once

#include "core/bloc/appearance_change.h"
#include "core/theme/vorna_theme.h"

namespace vorna::render {

// Hands widget the colours of the theme in force again at every appearance change, as a
// screen does with the theme colours it passes to kit widgets; apply(widget, theme).
template <typename W, typename Apply> W *themed(W *widget, Apply apply)
{
    onAppearanceChange(widget, [widget, apply] { apply(widget, VornaTheme::of(widget)); });
    return widget;
}

}  // namespace vorna::render
