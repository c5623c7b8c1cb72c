#pragma once

#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"

#include <QColor>

namespace vorna {

// The colours the kit draws text, control edges and focus marks in. Kit controls stand on a
// card (surface) or on the page (surfaceMuted); where a theme colour falls short of the
// contrast it needs on either, the readable variant of it is used, and the theme colour
// stays for fills and decoration.
struct KitInk final
{
    // color made readable at ratio on both surface and surfaceMuted.
    static QColor onSurfaces(const VornaTheme &theme, const QColor &color, double ratio);

    // Accent as text (outlined buttons, floating field labels) and as a control outline.
    static QColor accentText(const VornaTheme &theme);
    static QColor accentEdge(const VornaTheme &theme);
    // Accent as text on the brand's fill (a picked pill, the strong tile).
    static QColor accentOnBrand(const VornaTheme &theme);
    // The outline of an unselected chip and the track of an "off" switch.
    static QColor controlEdge(const VornaTheme &theme);
    // The keyboard focus ring around a control.
    static QColor focusRing(const VornaTheme &theme);
    // The grey look of a disabled button: a fill that stands out from card and page, and its
    // label.
    static QColor disabledFill(const VornaTheme &theme);
    static QColor disabledLabel(const VornaTheme &theme);
    // The skeleton shimmer's ends as painted on page: the base made discernible from the
    // page, the highlight a visible step from the base.
    struct Shimmer
    {
        QColor base;
        QColor highlight;
    };
    static Shimmer skeleton(const QColor &base, const QColor &highlight, const QColor &page);
};

// Shapes that only decorate (skeleton bones, a disabled fill) still stand out from the page
// at this ratio.
inline constexpr double kDecorationContrast = 1.25;
// The step between the skeleton's base and its highlight.
inline constexpr double kShimmerStep = 1.08;

}  // namespace vorna
