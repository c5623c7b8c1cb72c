/*
 * Turns a palette's primary and accent into a full VornaTheme. derive mixes them with white, black
 * or the dark base and adds fixed neutral greys; for high contrast, highContrastOf takes that
 * result, swaps in stronger text and borders, then moves text colours until they read well on
 * their grounds. buildVornaTheme runs these steps afresh, while vornaThemeFor stores its result in
 * a map shared by the process and hands out references to it.
 */
#include "vorna_theme_builder.h"

#include "color_math.h"
#include "readable_color.h"
#include "vorna_colors.h"
#include "vorna_palette_seed.h"

#include <map>

namespace vorna {

namespace {

using detail::mix;
using detail::Rgb;

VornaTheme derive(const VornaPaletteSeed &seed, bool dark)
{
    const Rgb p = Rgb::of(seed.primary);
    // The accent is adjusted against the primary before anything is mixed from it, so accentDeep
    // and the accent tints below follow the adjusted colour, not the seed's.
    const Rgb a = detail::readableAccent(Rgb::of(seed.accent), p);
    const Rgb w{1, 1, 1};
    const Rgb k{0, 0, 0};
    const Rgb n = Rgb::of(VornaColors::darkBase);
    const auto mixed = [](const Rgb &x, const Rgb &y, double percent) {
        return mix(x, y, percent).toColor();
    };

    // These six are the same in light and dark. The colours left out here are default QColors
    // until one of the two branches below sets them, so a new colour has to be assigned in both.
    VornaTheme theme{
        .primary = p.toColor(),
        .accent = a.toColor(),
        .primaryStrong = mixed(p, k, 78),
        .primaryDeep = mixed(p, k, 55),
        .onAccent = mixed(p, k, 58),
        .accentDeep = mixed(a, k, 85),
    };
    // In the light set the tints, the texts on them and primaryOnSurface follow the palette; the
    // remaining colours are fixed and equal for every palette.
    if (!dark) {
        theme.primaryTint = mixed(p, w, 8);
        theme.primaryTintStrong = mixed(p, w, 16);
        theme.onPrimaryTint = mixed(p, k, 55);
        theme.accentTint = mixed(a, w, 12);
        theme.onAccentTint = mixed(a, k, 55);
        theme.surface = hexColor(0xFFFFFF);
        theme.textPrimary = hexColor(0x344054);
        theme.textSecondary = hexColor(0x475467);
        theme.textTertiary = hexColor(0x667085);
        theme.textMuted = hexColor(0x667085);
        theme.borderStrong = hexColor(0xD0D5DD);
        theme.border = hexColor(0xF4F1F0);
        theme.divider = hexColor(0xEAECF0);
        theme.surfaceMuted = hexColor(0xF2F4F7);
        theme.surfaceSubtle = hexColor(0xF9FAFB);
        theme.primaryOnSurface = p.toColor();
        theme.dangerTint = hexColor(0xFFE9EE);
        theme.danger = hexColor(0xD0304F);
        theme.dangerSolid = hexColor(0xD0304F);
        theme.scrim = hexColor(0x344054);
        theme.skeletonBase = hexColor(0xEFE7E4);
        theme.skeletonHighlight = hexColor(0xF8F3F1);
        // Error texts stand on the danger tint too.
        theme.danger = readableOn(theme.danger, theme.dangerTint, kTextContrast);
        return theme;
    }
    // The dark set mixes its tints with the dark base where the light one uses white, and its
    // texts on tints with white where the light one uses black.
    theme.primaryTint = mixed(p, n, 30);
    theme.primaryTintStrong = mixed(p, n, 42);
    theme.onPrimaryTint = mixed(p, w, 55);
    theme.accentTint = mixed(a, n, 22);
    theme.onAccentTint = mixed(a, w, 85);
    theme.surface = hexColor(0x1C2027);
    theme.textPrimary = hexColor(0xE8EAED);
    theme.textSecondary = hexColor(0xBFC4CC);
    theme.textTertiary = hexColor(0x8F97A3);
    theme.textMuted = hexColor(0x89919D);
    theme.borderStrong = hexColor(0x363C46);
    theme.border = hexColor(0x2A2F37);
    theme.divider = hexColor(0x2A2F37);
    theme.surfaceMuted = hexColor(0x23272E);
    theme.surfaceSubtle = hexColor(0x1F2329);
    theme.primaryOnSurface = mixed(p, w, 55);
    theme.dangerTint = mixed(Rgb::of(VornaColors::danger), n, 22);
    theme.danger = hexColor(0xF06A80);
    // The same solid danger as in the light set; only the tint and the text colour differ between
    // the two.
    theme.dangerSolid = hexColor(0xD0304F);
    theme.scrim = hexColor(0x11151A);
    theme.skeletonBase = hexColor(0x262A30);
    theme.skeletonHighlight = hexColor(0x2F3339);
    return theme;
}

// Stronger text and borders; everything else stays as derived.
VornaThemeChanges highContrastChanges(bool dark)
{
    // The texts move up one step: secondary takes the ordinary dark set's primary text (0xE8EAED)
    // and tertiary its secondary (0xBFC4CC).
    if (dark) {
        return {
            .textPrimary = hexColor(0xFFFFFF),
            .textSecondary = hexColor(0xE8EAED),
            .textTertiary = hexColor(0xBFC4CC),
            .textMuted = hexColor(0xA3AAB5),
            .borderStrong = hexColor(0x6B7280),
            .border = hexColor(0x3F4550),
            .divider = hexColor(0x3F4550),
        };
    }
    // The same shift for light: secondary becomes the ordinary primary text (0x344054), tertiary
    // the ordinary secondary (0x475467), and border the ordinary borderStrong (0xD0D5DD).
    return {
        .textPrimary = hexColor(0x101828),
        .textSecondary = hexColor(0x344054),
        .textTertiary = hexColor(0x475467),
        .textMuted = hexColor(0x475467),
        .borderStrong = hexColor(0x667085),
        .border = hexColor(0xD0D5DD),
        .divider = hexColor(0xD0D5DD),
    };
}

// The high-contrast set: stronger text and borders, the stricter ratios, and every colour
// drawn as text or mark on a ground of the set moved until it reaches them there.
VornaTheme highContrastOf(const VornaTheme &derived, bool dark)
{
    // The stronger colours go in first, so the adjustments below start from them and not from the
    // ordinary texts.
    VornaTheme theme = derived.copyWith(highContrastChanges(dark));
    theme.textContrast = 7.0;
    theme.markContrast = 4.5;
    // Every adjustment below aims at this text ratio of 7; markContrast is only recorded in the
    // set.
    const double text = theme.textContrast;
    const auto onCardAndPage = [&theme, text](const QColor &color) {
        return readableOn(readableOn(color, theme.surface, text), theme.surfaceMuted, text);
    };
    // The loop's text is a member pointer that hides the ratio of the same name; the lambda
    // captured the ratio by value and still uses 7.
    for (QColor VornaTheme::*text : {&VornaTheme::textPrimary, &VornaTheme::textSecondary,
                                     &VornaTheme::textTertiary, &VornaTheme::textMuted})
        theme.*text = onCardAndPage(theme.*text);
    // The brand fills the bars under white text.
    theme.primary = readableOn(theme.primary, VornaColors::white, text);
    // Holds its own copy of the colour, so the change to primary above does not reach it and it is
    // adjusted separately.
    theme.primaryOnSurface = onCardAndPage(theme.primaryOnSurface);
    theme.onPrimaryTint = readableOn(theme.onPrimaryTint, theme.primaryTint, text);
    theme.onAccentTint = readableOn(theme.onAccentTint, theme.accentTint, text);
    // Three grounds in a row: the card, the page, then the danger tint. Each step starts from the
    // result of the one before.
    theme.danger = readableOn(onCardAndPage(theme.danger), theme.dangerTint, text);
    // Labels on the accent's fill, and white on the solid danger (badges, the impersonation
    // strip).
    theme.onAccent = readableOn(theme.onAccent, theme.accent, text);
    theme.dangerSolid = readableOn(theme.dangerSolid, VornaColors::white, text);
    return theme;
}

}  // namespace

VornaTheme buildVornaTheme(const QString &paletteKey, bool highContrast, bool dark)
{
    const VornaTheme theme = derive(vornaPaletteByKey(paletteKey), dark);
    return highContrast ? highContrastOf(theme, dark) : theme;
}

const VornaTheme &vornaThemeFor(const QString &paletteKey, bool highContrast, bool dark)
{
    // Process-wide and only added to; map nodes keep every handed-out reference valid.
    static std::map<QString, VornaTheme> cache;
    // For example "maroon-light" or "maroon-dark-hc". The palette key goes in as given, so an
    // unknown key gets an entry of its own, even though its colours are maroon's.
    const QString key = paletteKey + (dark ? QLatin1String("-dark") : QLatin1String("-light")) +
                        (highContrast ? QLatin1String("-hc") : QLatin1String());
    auto it = cache.find(key);
    // The set is built only after a failed lookup, because emplace would evaluate its arguments,
    // and so build a set, even for a key already present.
    if (it == cache.end())
        it = cache.emplace(key, buildVornaTheme(paletteKey, highContrast, dark)).first;
    return it->second;
}

}  // namespace vorna
