#pragma once

#include "vorna_theme.h"

#include <QColor>

// The fixed colours a kit widget may be given by role; expands X(name) once per colour of
// VornaColors that a screen may name.
#define VORNA_FIXED_COLOR_ROLES(X)                                                                 \
  X(white)                                                                                         \
  X(black)                                                                                         \
  X(transparent)                                                                                   \
  X(brandMaroon)                                                                                   \
  X(brandGold)                                                                                     \
  X(dustyRose)                                                                                     \
  X(amberDeep)                                                                                     \
  X(esewaGreen)

namespace vorna {

// A colour named by its role: one of the 28 colours of the VornaTheme in force, or one of
// the fixed colours. Kit widgets take roles rather than colours, so that a screen cannot
// hand them a raw colour and every colour follows a change of palette or mode.
enum class ColorRole {
#define VORNA_DECLARE_COLOR_ROLE(name) name,
    VORNA_THEME_COLORS(VORNA_DECLARE_COLOR_ROLE) VORNA_FIXED_COLOR_ROLES(VORNA_DECLARE_COLOR_ROLE)
#undef VORNA_DECLARE_COLOR_ROLE
};

// The colour role stands for in theme.
QColor resolveColor(ColorRole role, const VornaTheme &theme);

}  // namespace vorna
