/*
 * Supplies the colour sets widgets paint with and the operations that copy, blend and look them
 * up. The table of fields and the replacements in copyWith are both generated from the header's
 * colour list, so a name added there reaches them and, through the table, the blending too. The
 * fallback set is spelled out by hand and needs its own entry for a new name, or that colour stays
 * a default QColor.
 */
#include "vorna_theme.h"

#include "app_theme_data.h"
#include "color_math.h"
#include "vorna_colors.h"

#include <array>

namespace vorna {

std::span<const VornaTheme::Field> VornaTheme::fields()
{
// The comma inside the macro separates the table's entries; each pairs a colour's name with a
// pointer to its member.
#define VORNA_THEME_FIELD(name) Field{#name, &VornaTheme::name},
    static constexpr std::array table{VORNA_THEME_COLORS(VORNA_THEME_FIELD)};
#undef VORNA_THEME_FIELD
    return table;
}

VornaTheme VornaTheme::copyWith(const VornaThemeChanges &changes) const
{
    VornaTheme copy = *this;
#define VORNA_THEME_CHANGE(name)                                                                   \
  if (changes.name)                                                                                \
    copy.name = *changes.name;
    VORNA_THEME_COLORS(VORNA_THEME_CHANGE)
#undef VORNA_THEME_CHANGE
    return copy;
}

VornaTheme VornaTheme::lerp(const VornaTheme *other, double t) const
{
    if (!other)
        return *this;
    VornaTheme result;
    for (const Field &field : fields())
        result.*field.color = lerpColor(this->*field.color, other->*field.color, t);
    // The contrasts are thresholds and are taken whole, not blended: t = 0.49 keeps this set's
    // pair, t = 0.5 already takes other's.
    const VornaTheme &nearer = t < 0.5 ? *this : *other;
    result.textContrast = nearer.textContrast;
    result.markContrast = nearer.markContrast;
    return result;
}

const VornaTheme &VornaTheme::of(const QWidget *context)
{
    const AppThemeData &theme = AppThemeData::of(context);
    return theme.vornaTheme ? *theme.vornaTheme : fallback();
}

const VornaTheme &VornaTheme::fallback()
{
    // The contrasts are not listed, so they keep the defaults 4.5 and 3.
    static constexpr VornaTheme theme{
        .primary = hexColor(0x854847),
        .accent = hexColor(0xF0CA77),
        .primaryStrong = hexColor(0x1D0F0F),
        .primaryDeep = hexColor(0x491919),
        .onAccent = hexColor(0x251411),
        .accentDeep = hexColor(0xCCAC65),
        .primaryTint = hexColor(0xF3EBEB),
        .primaryTintStrong = hexColor(0xE6D6D6),
        .onPrimaryTint = hexColor(0xB8A8A7),
        .accentTint = hexColor(0xFDF3E2),
        .onAccentTint = hexColor(0x785D34),
        .surface = hexColor(0xFFFFFF),
        .textPrimary = hexColor(0x344054),
        .textSecondary = hexColor(0x475467),
        .textTertiary = hexColor(0x667085),
        .textMuted = hexColor(0x667085),
        .borderStrong = hexColor(0xD0D5DD),
        .border = hexColor(0xF4F1F0),
        .divider = hexColor(0xEAECF0),
        .surfaceMuted = hexColor(0xF2F4F7),
        .surfaceSubtle = hexColor(0xF9FAFB),
        .primaryOnSurface = hexColor(0x854847),
        .dangerTint = hexColor(0xFFE9EE),
        .danger = hexColor(0xD0304F),
        .dangerSolid = hexColor(0xD0304F),
        .scrim = hexColor(0x344054),
        .skeletonBase = hexColor(0xEFE7E4),
        .skeletonHighlight = hexColor(0xF8F3F1),
    };
    return theme;
}

}  // namespace vorna
