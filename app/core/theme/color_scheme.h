/*
 * Defines a colour scheme from a single list of names. The list is expanded once here to declare
 * the members and again in ColorScheme::lerp to blend them, so the two cannot drift apart. Adding
 * a name therefore creates the field, its interpolation and its part in the comparison in one
 * step. Code that builds a scheme still has to give the new colour a value.
 */
#pragma once

#include <QColor>

// The colours of an application theme's colour scheme; expands X(name) once per colour.
#define VORNA_COLOR_SCHEME_COLORS(X)                                                               \
  X(primary)                                                                                       \
  X(onPrimary)                                                                                     \
  X(secondary)                                                                                     \
  X(onSecondary)                                                                                   \
  X(error)                                                                                         \
  X(onError)                                                                                       \
  X(surface)                                                                                       \
  X(onSurface)                                                                                     \
  X(primaryContainer)                                                                              \
  X(onPrimaryContainer)                                                                            \
  X(secondaryContainer)                                                                            \
  X(onSecondaryContainer)                                                                          \
  X(tertiary)                                                                                      \
  X(onTertiary)                                                                                    \
  X(errorContainer)                                                                                \
  X(onErrorContainer)                                                                              \
  X(surfaceContainerHighest)                                                                       \
  X(onSurfaceVariant)                                                                              \
  X(outline)                                                                                       \
  X(outlineVariant)                                                                                \
  X(shadow)                                                                                        \
  X(scrim)                                                                                         \
  X(inverseSurface)                                                                                \
  X(onInverseSurface)                                                                              \
  X(inversePrimary)                                                                                \
  X(surfaceTint)                                                                                   \
  X(background)                                                                                    \
  X(onBackground)

namespace vorna {

// Kept apart from the colours because code chooses by it: AppThemeData::isDark compares it, and
// the success colour depends on it.
enum class Brightness { light, dark };

// The semantic colours of an application theme, for the parts of the interface that are
// not painted from VornaTheme (the stock widgets through QPalette, success colours).
struct ColorScheme final
{
    // A default scheme counts as light, so a dark one must set this as well as its colours;
    // nothing derives it from them.
    Brightness brightness = Brightness::light;
// Each name becomes a QColor member that starts invalid, so a colour the builder forgets stays
// invalid instead of taking a default from the scheme. The macro is undefined right after use to
// keep it out of the files that include this header.
#define VORNA_COLOR_SCHEME_DECLARE(name) QColor name{};
    VORNA_COLOR_SCHEME_COLORS(VORNA_COLOR_SCHEME_DECLARE)
#undef VORNA_COLOR_SCHEME_DECLARE

    // Colours interpolated at t; the brightness is the nearer end's.
    static ColorScheme lerp(const ColorScheme &a, const ColorScheme &b, double t);

    // Compares brightness and every listed colour, so two schemes with equal colours but different
    // brightness are unequal. AppThemeData's own defaulted comparison relies on this operator.
    bool operator==(const ColorScheme &) const = default;
};

}  // namespace vorna
