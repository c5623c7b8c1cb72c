#pragma once

#include <QColor>

namespace vorna {

// The named text styles: the type roles that the application themes assign to their text
// roles and that screens name with a colour role (core/text/text_look.h); the styles
// themselves (typeface, size, weight, line height) are the text-style module's.
enum class TextStyleName {
    xs_1Regular,
    xs_1Medium,
    xs_1Semibold,
    xsRegular,
    xsMedium,
    xsSemibold,
    smRegular,
    smMedium,
    smSemibold,
    mdRegular,
    mdMedium,
    mdSemibold,
    lgSemibold,
    xlSemibold,
    xl_1Semibold,
};

// A named style in a colour: what a theme gives a text role.
struct ThemedText final
{
    TextStyleName style = TextStyleName::smRegular;
    QColor color{};

    bool operator==(const ThemedText &) const = default;
};

}  // namespace vorna
