#pragma once

#include <QColor>

#include <optional>
#include <span>

class QWidget;

// The 28 interface colours in their fixed order; expands X(name) once per colour.
#define VORNA_THEME_COLORS(X)                                                                      \
  X(primary)                                                                                       \
  X(accent)                                                                                        \
  X(primaryStrong)                                                                                 \
  X(primaryDeep)                                                                                   \
  X(onAccent)                                                                                      \
  X(accentDeep)                                                                                    \
  X(primaryTint)                                                                                   \
  X(primaryTintStrong)                                                                             \
  X(onPrimaryTint)                                                                                 \
  X(accentTint)                                                                                    \
  X(onAccentTint)                                                                                  \
  X(surface)                                                                                       \
  X(textPrimary)                                                                                   \
  X(textSecondary)                                                                                 \
  X(textTertiary)                                                                                  \
  X(textMuted)                                                                                     \
  X(borderStrong)                                                                                  \
  X(border)                                                                                        \
  X(divider)                                                                                       \
  X(surfaceMuted)                                                                                  \
  X(surfaceSubtle)                                                                                 \
  X(primaryOnSurface)                                                                              \
  X(dangerTint)                                                                                    \
  X(danger)                                                                                        \
  X(dangerSolid)                                                                                   \
  X(scrim)                                                                                         \
  X(skeletonBase)                                                                                  \
  X(skeletonHighlight)

namespace vorna {

struct VornaThemeChanges;

// The colours every kit widget and screen paints with, derived from a palette for one
// brightness and contrast level. Widgets read the set in force with VornaTheme::of.
struct VornaTheme final
{
#define VORNA_THEME_DECLARE_COLOR(name) QColor name{};
    VORNA_THEME_COLORS(VORNA_THEME_DECLARE_COLOR)
#undef VORNA_THEME_DECLARE_COLOR

    // The contrast text, and an icon, edge or mark that carries meaning, reach on what they
    // are drawn on: 4.5:1 and 3:1 (large text with the marks), 7:1 and 4.5:1 in high contrast.
    double textContrast = 4.5;
    double markContrast = 3.0;

    struct Field
    {
        const char *name;
        QColor VornaTheme::*color;
    };
    // The 28 colours in declaration order, for code that walks every colour.
    static std::span<const Field> fields();

    // A copy with every colour that changes names replaced.
    VornaTheme copyWith(const VornaThemeChanges &changes) const;
    // Every colour interpolated towards other's at t, the contrasts of the nearer end; this
    // set unchanged when other is null.
    VornaTheme lerp(const VornaTheme *other, double t) const;

    // The set of the theme in force at context, or the constant fallback when that theme
    // carries none (or no theme is provided above context).
    static const VornaTheme &of(const QWidget *context);
    // A fixed light maroon set, not derived from the "maroon" palette.
    static const VornaTheme &fallback();

    bool operator==(const VornaTheme &) const = default;
};

// The colours VornaTheme::copyWith replaces; designated initialisers name them.
struct VornaThemeChanges final
{
#define VORNA_THEME_DECLARE_CHANGE(name) std::optional<QColor> name{};
    VORNA_THEME_COLORS(VORNA_THEME_DECLARE_CHANGE)
#undef VORNA_THEME_DECLARE_CHANGE
};

}  // namespace vorna
