/*
 * Derives ink colours from a theme by passing its colours through readableOn against the ground
 * they are painted on. Inks that may land on card or page go through onSurfaces; the others are
 * measured against one specific ground. Nothing is stored, so each result follows the theme passed
 * in.
 */
#include "kit_ink.h"

#include "kit_widget.h"

namespace vorna {

QColor KitInk::onSurfaces(const VornaTheme &theme, const QColor &color, double ratio)
{
    // Made readable on the nearer of the two first; moving away from it keeps the other
    // reached too, unless the two lie on either side, which the second pass settles.
    const bool surfaceNearer =
        contrastRatio(color, theme.surface) <= contrastRatio(color, theme.surfaceMuted);
    const QColor &first = surfaceNearer ? theme.surface : theme.surfaceMuted;
    const QColor &second = surfaceNearer ? theme.surfaceMuted : theme.surface;
    return readableOn(readableOn(color, first, ratio), second, ratio);
}

QColor KitInk::accentText(const VornaTheme &theme)
{
    return onSurfaces(theme, theme.accent, theme.textContrast);
}

QColor KitInk::accentEdge(const VornaTheme &theme)
{
    return onSurfaces(theme, theme.accent, theme.markContrast);
}

QColor KitInk::accentOnBrand(const VornaTheme &theme)
{
    return readableOn(theme.accent, theme.primary, theme.textContrast);
}

QColor KitInk::controlEdge(const VornaTheme &theme)
{
    return onSurfaces(theme, theme.borderStrong, theme.markContrast);
}

QColor KitInk::focusRing(const VornaTheme &theme)
{
    return onSurfaces(theme, theme.primaryOnSurface, theme.markContrast);
}

QColor KitInk::disabledFill(const VornaTheme &theme)
{
    // A colour has a contrast of 1 with itself, short of 1.25, so the fill cannot stay plain
    // surfaceMuted.
    return onSurfaces(theme, theme.surfaceMuted, kDecorationContrast);
}

QColor KitInk::disabledLabel(const VornaTheme &theme)
{
    return readableOn(theme.textMuted, disabledFill(theme), theme.markContrast);
}

KitInk::Shimmer KitInk::skeleton(const QColor &base, const QColor &highlight, const QColor &page)
{
    const QColor readableBase = readableOn(base, page, kDecorationContrast);
    // Measured from the adjusted base, since a step taken from the raw one could vanish once the
    // base has moved.
    return {readableBase, readableOn(highlight, readableBase, kShimmerStep)};
}

}  // namespace vorna
