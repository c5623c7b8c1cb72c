/*
 * Resolves a role through a switch expanded from the same two lists that declare the enum, so a
 * name added to a list gets its case here, provided VornaTheme or VornaColors has a member of that
 * name.
 */
#include "color_role.h"

#include "vorna_colors.h"

namespace vorna {

QColor resolveColor(ColorRole role, const VornaTheme &theme)
{
    switch (role) {
#define VORNA_RESOLVE_THEME_ROLE(name)                                                             \
  case ColorRole::name:                                                                            \
    return theme.name;
        VORNA_THEME_COLORS(VORNA_RESOLVE_THEME_ROLE)
#undef VORNA_RESOLVE_THEME_ROLE
#define VORNA_RESOLVE_FIXED_ROLE(name)                                                             \
  case ColorRole::name:                                                                            \
    return VornaColors::name;
        VORNA_FIXED_COLOR_ROLES(VORNA_RESOLVE_FIXED_ROLE)
#undef VORNA_RESOLVE_FIXED_ROLE
    }
    // Reached only by a value outside the enum; the result is an invalid QColor.
    return {};
}

}  // namespace vorna
