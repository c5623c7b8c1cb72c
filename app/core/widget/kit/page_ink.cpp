/*
 * Pairs fills with the inks drawn on them, adjusting the ink through readableOn and leaving the
 * fill as chosen. Text is held to the theme's textContrast, edges and icons to its markContrast.
 */
#include "page_ink.h"

#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"

#include <utility>

namespace vorna {

namespace {

// The icon on a marker: the white ring around it keeps the fill apart from the map.
PageInk::Marker marker(const VornaTheme &theme, const QColor &fill, const QColor &icon)
{
    return {fill, readableOn(icon, fill, theme.markContrast)};
}

}  // namespace

PageInk::Badge PageInk::toneBadge(const VornaTheme &theme, const QColor &tone, qreal wash)
{
    // The wash is laid over the card first, so that the text is measured against the colour it
    // really sits on, not against the translucent tone.
    const QColor fill = composeOver(withOpacity(tone, wash), theme.surface);
    return {fill, readableOn(tone, fill, theme.textContrast),
            readableOn(tone, theme.surface, theme.markContrast)};
}

PageInk::Tinted PageInk::tinted(const VornaTheme &theme, Tint tint)
{
    const auto [fill, ink] = [&]() -> std::pair<QColor, QColor> {
        switch (tint) {
        case Tint::danger:
            return {theme.dangerTint, theme.danger};
        case Tint::muted:
            return {theme.surfaceSubtle, theme.textSecondary};
        case Tint::accent:
            // Leaves the switch for the return below, which also gives the lambda a result for a
            // value outside the enum.
            break;
        }
        return {theme.accentTint, theme.onAccentTint};
    }();
    // The text's ratio covers the icon beside it.
    return {fill, readableOn(ink, fill, theme.textContrast)};
}

PageInk::OnCard PageInk::onCard(const VornaTheme &theme)
{
    // The accent is derived twice because an edge and a text answer to different ratios and may
    // come out as different colours.
    return {readableOn(theme.accent, theme.surface, theme.markContrast),
            readableOn(theme.border, theme.surface, theme.markContrast),
            readableOn(theme.accent, theme.surface, theme.textContrast)};
}

QColor PageInk::brandMark(const VornaTheme &theme)
{
    return readableOn(theme.primary, theme.primaryTint, theme.markContrast);
}

PageInk::Marker PageInk::riderMarker(const VornaTheme &theme)
{
    return marker(theme, theme.primary, theme.accent);
}

PageInk::Marker PageInk::homeMarker(const VornaTheme &theme)
{
    return marker(theme, theme.primary, theme.surface);
}

}  // namespace vorna
