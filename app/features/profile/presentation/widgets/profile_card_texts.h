/*
 * Pairs a text size with a theme colour for each kind of line on the profile cards. The theme is
 * passed per call, so nothing is cached, and the functions also fit as a label's style callback.
 */
#pragma once

#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"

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

}  // namespace vorna::profile_text
