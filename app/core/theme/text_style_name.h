#pragma once

#include <QColor>

namespace vorna {

// The named text styles that the application themes assign to their text roles; the
// styles themselves (typeface, size, weight, line height) are the text-style module's.
enum class TextStyleName {
    xs_1Semibold,
    xsRegular,
    xsMedium,
    xsSemibold,
    smRegular,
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
