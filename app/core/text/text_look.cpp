/*
 * Resolves a style name and a colour role into a concrete TextStyle.
 */
#include "text_look.h"

namespace vorna {

TextStyle TextLook::operator()(const VornaTheme &theme) const
{
    return textStyle(ThemedText{.style = type, .color = resolveColor(color, theme)});
}

}  // namespace vorna
