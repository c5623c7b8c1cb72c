#pragma once

#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"

namespace vorna::profile_text {

// The faces the profile cards share.
inline TextStyle title(const VornaTheme &theme)
{
    return mdSemibold(theme.textPrimary);
}
inline TextStyle body(const VornaTheme &theme)
{
    return mdRegular(theme.textPrimary);
}
inline TextStyle muted(const VornaTheme &theme)
{
    return smRegular(theme.textMuted);
}
inline TextStyle error(const VornaTheme &theme)
{
    return smRegular(theme.danger);
}

// A text beside other widgets in a row takes the height its width needs: its own size
// hint, which follows its width, would be kept by the row from an earlier width.
inline KitText *inRow(KitText *text)
{
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return text;
}

}  // namespace vorna::profile_text
