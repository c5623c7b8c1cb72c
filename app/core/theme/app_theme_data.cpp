/*
 * Turns an application theme into the forms its users need: a QPalette for stock widgets, a blend
 * of two themes, and a lookup from any widget. The lookup asks ProviderScope first and falls back
 * to AppTheme::light(). The blend hands colours to the lerp functions of the parts and copies the
 * rest whole.
 */
#include "app_theme_data.h"

#include "app_theme.h"
#include "color_math.h"
#include "core/bloc/provider.h"
#include "vorna_colors.h"

#include <QPalette>

namespace vorna {

namespace {

// The Material share of the on-surface colour that disabled content and fills take.
constexpr qreal disabledContentOpacity = 0.38;
constexpr qreal disabledFillOpacity = 0.12;

// Blends the optional derived colours, where either end may lack them.
std::optional<VornaTheme> lerpExtension(const std::optional<VornaTheme> &a,
                                        const std::optional<VornaTheme> &b, double t)
{
    // With nothing at a, b is returned unblended at every t, so it shows in full from t = 0; if b
    // is empty too, the result is empty.
    if (!a)
        return b;
    // A missing b is passed as a null pointer, which leaves that case to VornaTheme::lerp.
    return a->lerp(b ? &*b : nullptr, t);
}

}  // namespace

QPalette AppThemeData::palette() const
{
    const ColorScheme &scheme = colorScheme;
    QPalette palette;
    palette.setColor(QPalette::Window, pageBackground);
    palette.setColor(QPalette::WindowText, scheme.onSurface);
    palette.setColor(QPalette::Base, scheme.surface);
    palette.setColor(QPalette::AlternateBase, scheme.surfaceContainerHighest);
    palette.setColor(QPalette::Text, scheme.onSurface);
    palette.setColor(QPalette::PlaceholderText, scheme.onSurfaceVariant);
    // Neutral, not the brand: the style fills tabs, splitter handles and stock buttons
    // with it.
    palette.setColor(QPalette::Button, scheme.surfaceContainerHighest);
    palette.setColor(QPalette::ButtonText, scheme.onSurface);
    palette.setColor(QPalette::BrightText, scheme.error);
    palette.setColor(QPalette::Highlight, scheme.primary);
    palette.setColor(QPalette::HighlightedText, scheme.onPrimary);
    palette.setColor(QPalette::ToolTipBase, scheme.inverseSurface);
    palette.setColor(QPalette::ToolTipText, scheme.onInverseSurface);
    // vornaTheme is optional, so it must be tested before use; a theme without it takes its link
    // colour from the scheme. Visited links get the same colour as unvisited ones.
    palette.setColor(QPalette::Link, vornaTheme ? vornaTheme->primaryOnSurface : scheme.secondary);
    palette.setColor(QPalette::LinkVisited,
                     vornaTheme ? vornaTheme->primaryOnSurface : scheme.secondary);
    palette.setColor(QPalette::Light, scheme.surface);
    palette.setColor(QPalette::Midlight, scheme.outlineVariant);
    palette.setColor(QPalette::Mid, scheme.outline);
    palette.setColor(QPalette::Dark, scheme.outline);
    palette.setColor(QPalette::Shadow, scheme.shadow);

    // setColor without a group writes the role for all groups, so the disabled colours must come
    // after the calls above or they would be overwritten.
    const QColor disabledContent = withOpacity(scheme.onSurface, disabledContentOpacity);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, disabledContent);
    palette.setColor(QPalette::Disabled, QPalette::Button,
                     withOpacity(scheme.onSurface, disabledFillOpacity));
    return palette;
}

AppThemeData AppThemeData::lerp(const AppThemeData &a, const AppThemeData &b, double t)
{
    // Starting from a full copy means a newly added field switches at the midpoint unless it is
    // blended below; t = 0.5 already takes b.
    AppThemeData result = t < 0.5 ? a : b;
    result.pageBackground = lerpColor(a.pageBackground, b.pageBackground, t);
    result.colorScheme = ColorScheme::lerp(a.colorScheme, b.colorScheme, t);
    result.vornaTheme = lerpExtension(a.vornaTheme, b.vornaTheme, t);
    return result;
}

const AppThemeData &AppThemeData::of(const QWidget *context)
{
    if (const AppThemeData *theme = ProviderScope::find<AppThemeData>(context))
        return *theme;
    // Built on the first lookup that finds no provider and kept until the program ends, so the
    // returned reference stays valid.
    static const AppThemeData fallback = AppTheme::light();
    return fallback;
}

}  // namespace vorna
