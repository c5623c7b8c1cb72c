#pragma once

#include "core/text/cus_text_style.h"
#include "core/theme/color_role.h"

namespace vorna {

// A named text style in a colour role: the type role and the colour are resolved against the
// theme in force each time the text is measured or painted, so that a change of palette, mode
// or text scale reaches it. It serves wherever a widget takes a style as a function of the
// theme: `.style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}`.
struct TextLook final
{
    TextStyleName type = TextStyleName::smRegular;
    ColorRole color = ColorRole::textPrimary;

    TextStyle operator()(const VornaTheme &theme) const;

    bool operator==(const TextLook &) const = default;
};

}  // namespace vorna
