/*
 * Builds the theme data that widgets read. light() is a fixed base in the brand colours;
 * themeForLight() patches it for high contrast, while themeForDark() fills a new theme mostly from
 * the palette. Both finish in addExtensions, which attaches the palette's VornaTheme. themesFor()
 * gathers the four variants of a palette, and select() picks one of them. cameraLook() is one
 * shared theme derived from a dark one, and successColor() fits a fixed green to the theme around
 * a widget.
 */
#include "app_theme.h"

#include "core/bloc/provider.h"

#include "readable_color.h"
#include "vorna_colors.h"
#include "vorna_theme_builder.h"

namespace vorna {

namespace {

using namespace VornaColors;
using Style = TextStyleName;

// The same spelling as kTextFamily in the text styles. The Devanagari substitution is registered
// under that name, so the two have to change together.
const QString appFontFamily = QStringLiteral("oxanium");

// Made once and copied into each light theme. It takes no palette, so light themes share these
// colours, except for the three that themeForLight() replaces in high contrast.
const ColorScheme &lightColorScheme()
{
    static const ColorScheme scheme{
        .brightness = Brightness::light,
        .primary = brandGold,
        .onPrimary = gray700,
        .secondary = brandMaroon,
        .onSecondary = white,
        .error = errorPink,
        .onError = white,
        .surface = white,
        .onSurface = gray700,
        .primaryContainer = goldContainer,
        .onPrimaryContainer = gray700,
        .secondaryContainer = dustyRose,
        .onSecondaryContainer = brandMaroon,
        .tertiary = amberDeep,
        .onTertiary = white,
        .errorContainer = errorWash,
        .onErrorContainer = errorPink,
        .surfaceContainerHighest = gray300,
        .onSurfaceVariant = gray600,
        .outline = gray300,
        .outlineVariant = gray300,
        .shadow = black,
        .scrim = black,
        .inverseSurface = gray700,
        .onInverseSurface = white,
        .inversePrimary = goldContainer,
        .surfaceTint = brandGold,
        .background = white,
        .onBackground = black,
    };
    return scheme;
}

// Used by light() alone; themeForDark() does not set textTheme, which keeps its default there.
TextTheme lightTextTheme()
{
    return {
        .headlineLarge = {Style::xl_1Semibold, gray700},
        .headlineMedium = {Style::xlSemibold, gray700},
        .headlineSmall = {Style::lgSemibold, gray700},
        .titleLarge = {Style::mdSemibold, gray700},
        .titleMedium = {Style::mdMedium, gray700},
        .titleSmall = {Style::smSemibold, gray700},
        .bodyLarge = {Style::mdRegular, gray700},
        .bodyMedium = {Style::smRegular, gray700},
        .bodySmall = {Style::xsRegular, gray600},
        .labelLarge = {Style::smSemibold, gray700},
        .labelMedium = {Style::xsSemibold, gray600},
        .labelSmall = {Style::xs_1Semibold, gray600},
    };
}

// Only the off state is set from the palette; the thumb and the track's outline share one colour.
SwitchStyle switchStyleFor(const VornaTheme &v)
{
    return {
        .offThumb = v.textTertiary, .offTrack = v.surfaceMuted, .offTrackOutline = v.textTertiary};
}

SkeletonConfig skeletonConfigFor(const VornaTheme &v)
{
    return {.base = v.skeletonBase, .highlight = v.skeletonHighlight};
}

// light() by itself sets none of these three fields, so a theme meant for widgets has to pass
// through here. cameraLook() relies on it too, as it dereferences vornaTheme.
void addExtensions(AppThemeData &theme, const VornaTheme &v)
{
    theme.switchStyle = switchStyleFor(v);
    theme.vornaTheme = v;
    theme.skeleton = skeletonConfigFor(v);
}

}  // namespace

const AppThemeData &AppThemeSet::select(ThemeMode mode, bool platformDark, bool highContrast) const
{
    // The platform's setting counts only in system mode: with a dark platform, ThemeMode::light
    // still gives a light theme. Contrast is then chosen within that brightness. The reference
    // returned points into this set and is valid only as long as the set is.
    const bool dark = mode == ThemeMode::dark || (mode == ThemeMode::system && platformDark);
    if (dark)
        return highContrast ? highContrastDark : this->dark;
    return highContrast ? highContrastLight : this->light;
}

// Knows neither palette nor contrast, so a value that should follow them must be replaced in
// themeForLight() or read from the VornaTheme. The input fill has an opacity of 0.3, so its final
// tint depends on what lies beneath.
AppThemeData AppTheme::light()
{
    return {
        .fontFamily = appFontFamily,
        .pageBackground = white,
        .colorScheme = lightColorScheme(),
        .textTheme = lightTextTheme(),
        .appBar = {.background = brandMaroon,
                   .foreground = brandGold,
                   .icon = brandGold,
                   .actionsIcon = brandGold,
                   .title = {Style::mdSemibold, brandGold}},
        .elevatedButton = {.background = brandGold,
                           .foreground = gray700,
                           .label = ThemedText{Style::mdSemibold, gray700},
                           .cornerRadius = 10,
                           .padding = QMargins(20, 14, 20, 14)},
        .textButton = {.foreground = brandMaroon,
                       .label = ThemedText{Style::mdSemibold, brandMaroon}},
        .outlinedButton = {.foreground = brandMaroon,
                           .cornerRadius = 10,
                           .side = BorderSide{gray300, 1}},
        .card = {.color = white},
        .chip = {.background = gray300, .cornerRadius = 8, .label = {Style::xsMedium, gray700}},
        .divider = {.color = gray300},
        .snackBar = {.background = gray700, .content = {Style::smRegular, white}},
        .inputDecoration = {.filled = true,
                            .fill = withOpacity(errorWash, 0.3),
                            .cornerRadius = 8,
                            .border = BorderSide{brandGold, 1.5},
                            .label = {Style::mdRegular, brandGold},
                            .hint = {Style::mdRegular, white}},
    };
}

AppThemeData AppTheme::themeForLight(const QString &paletteKey, bool highContrast)
{
    const VornaTheme &v = vornaThemeFor(paletteKey, highContrast, false);
    AppThemeData theme = light();
    // The base scheme is the same at both contrast levels, so the colours for text and outlines
    // are taken from the high-contrast palette here. At normal contrast the fixed greys stay,
    // whatever the palette key.
    if (highContrast) {
        theme.colorScheme.onSurface = v.textPrimary;
        theme.colorScheme.onSurfaceVariant = v.textSecondary;
        theme.colorScheme.outline = v.borderStrong;
    }
    addExtensions(theme, v);
    return theme;
}

AppThemeData AppTheme::themeForDark(const QString &paletteKey, bool highContrast)
{
    // The contrast choice is made in this lookup, so nothing below needs a branch for it. Only the
    // shadow, background and onBackground of the scheme are fixed colours. pageBackground follows
    // the palette and so can differ from colorScheme.background. Fields not named below, such as
    // outlinedButton, keep their defaults.
    const VornaTheme &v = vornaThemeFor(paletteKey, highContrast, true);
    AppThemeData theme{
        .fontFamily = appFontFamily,
        .pageBackground = v.surfaceMuted,
        .colorScheme =
            {
                .brightness = Brightness::dark,
                .primary = v.accent,
                .onPrimary = v.textPrimary,
                .secondary = v.primary,
                .onSecondary = v.surface,
                .error = v.danger,
                .onError = v.surface,
                .surface = v.surface,
                .onSurface = v.textPrimary,
                .primaryContainer = v.primaryTint,
                .onPrimaryContainer = v.textPrimary,
                .secondaryContainer = v.primaryStrong,
                .onSecondaryContainer = v.accent,
                .tertiary = v.accentDeep,
                .onTertiary = v.surface,
                .errorContainer = v.dangerTint,
                .onErrorContainer = v.danger,
                .surfaceContainerHighest = v.surfaceMuted,
                .onSurfaceVariant = v.textSecondary,
                .outline = v.borderStrong,
                .outlineVariant = v.border,
                .shadow = black,
                .scrim = v.scrim,
                .inverseSurface = v.textPrimary,
                .onInverseSurface = v.surface,
                .inversePrimary = v.primary,
                .surfaceTint = v.accent,
                .background = darkPageBackground,
                .onBackground = white,
            },
        .appBar = {.background = v.surface,
                   .foreground = v.textPrimary,
                   .icon = v.textPrimary,
                   .actionsIcon = v.textPrimary,
                   .title = {Style::mdSemibold, v.textPrimary}},
        .elevatedButton = {.label = ThemedText{Style::mdSemibold, v.accent}},
        .textButton = {.label = ThemedText{Style::mdSemibold, v.accent}},
        .card = {.color = v.surface},
        .chip = {.label = {Style::xsMedium, v.textPrimary}},
        .divider = {.color = v.border},
        .snackBar = {.background = v.textPrimary, .content = {Style::smRegular, v.surface}},
        .inputDecoration = {.label = {Style::mdRegular, v.textSecondary},
                            .hint = {Style::mdRegular, v.textMuted}},
    };
    addExtensions(theme, v);
    return theme;
}

AppThemeSet AppTheme::themesFor(const QString &paletteKey)
{
    // All four are built together and held by value, so a change of mode or contrast only needs
    // select(); a change of palette needs a new set.
    return {
        .light = themeForLight(paletteKey),
        .dark = themeForDark(paletteKey),
        .highContrastLight = themeForLight(paletteKey, true),
        .highContrastDark = themeForDark(paletteKey, true),
    };
}

const AppThemeData &AppTheme::cameraLook()
{
    // The lambda runs once, on first use. The palette key is fixed, so the user's choice of
    // palette does not reach this look.
    static const AppThemeData look = [] {
        AppThemeData theme = themeForDark(QStringLiteral("maroon"));
        const QColor panel = hexColor(0x141414);
        theme.pageBackground = VornaColors::black;
        // Only the colours named here change; the others stay those of the dark maroon theme. The
        // colour scheme and component styles built from that palette are left as they were, so the
        // new colours show only where a widget reads vornaTheme.
        theme.vornaTheme = theme.vornaTheme->copyWith({
            .primary = VornaColors::brandMaroon,
            .accent = VornaColors::brandGold,
            .onAccent = VornaColors::black,
            .surface = panel,
            .textPrimary = VornaColors::brandGold,
            .textSecondary = VornaColors::brandGold,
            .borderStrong = VornaColors::brandGold,
            .surfaceMuted = VornaColors::black,
            .primaryOnSurface = VornaColors::brandGold,
        });
        // One look in every mode: it reaches the high-contrast ratios in all of them, the
        // maroon under white labels and the greyer texts on the panel included.
        VornaTheme &colors = *theme.vornaTheme;
        // Set before the readableOn calls, which take textContrast as their target.
        colors.textContrast = 7.0;
        colors.markContrast = 4.5;
        // A contrast ratio is the same in both directions, so the maroon can be fitted against
        // white although white is the label drawn on it.
        colors.primary = readableOn(colors.primary, VornaColors::white, colors.textContrast);
        colors.textTertiary = readableOn(colors.textTertiary, panel, colors.textContrast);
        colors.textMuted = readableOn(colors.textMuted, panel, colors.textContrast);
        return theme;
    }();
    return look;
}

void provideCameraLook(QWidget *host)
{
    // provide() is given a non-const pointer, hence the cast. Every host gets the same static
    // object, so whoever receives it must neither write to it nor delete it.
    ProviderScope::of(host).provide(const_cast<AppThemeData *>(&AppTheme::cameraLook()));
}

QColor successColor(Brightness brightness)
{
    return brightness == Brightness::dark ? VornaColors::successDark : VornaColors::successLight;
}

// Brightness comes from AppThemeData and the contrast target from VornaTheme, both looked up from
// context.
QColor successColor(const QWidget *context)
{
    const QColor color = successColor(AppThemeData::of(context).colorScheme.brightness);
    const VornaTheme &theme = VornaTheme::of(context);
    // In high contrast the green is read as text on the card and on the page.
    if (theme.textContrast <= kTextContrast)
        return color;
    // Nested so that the second fit starts from the first one's result: with a target of 7.0 the
    // green is fitted to the card, and that colour is then fitted to the page. Two separate calls
    // on color would lose the first adjustment.
    return readableOn(readableOn(color, theme.surface, theme.textContrast), theme.surfaceMuted,
                      theme.textContrast);
}

}  // namespace vorna
