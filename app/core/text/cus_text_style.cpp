/*
 * Turns named text styles into values that can be measured and painted. The functions named after
 * the styles hold the numbers and pass them through make(), and textStyle() picks one of them by
 * the name a theme gives. font() carries over the families, size and weight only; line height and
 * OpenType features stay in the TextStyle for the caller to apply.
 */
#include "cus_text_style.h"

#include <QtGlobal>

namespace vorna {

namespace {

// lineBox is in logical pixels and is stored as a multiple of size: a box of 20 for size 14 gives
// about 1.43, which lineHeight() turns back into 20, or into 30 at a text scale of 1.5.
TextStyle make(qreal size, int weight, qreal lineBox, const QColor &color)
{
    return TextStyle{.family = QString::fromLatin1(kTextFamily),
                     .size = size,
                     .weight = weight,
                     .height = lineBox / size,
                     .color = color};
}

}  // namespace

QFont TextStyle::font(qreal textScale) const
{
    QFont result;
    result.setFamilies({family, QString::fromLatin1(kDevanagariFallbackFamily)});
    // A pixel size must be a whole number above zero: 12 at a scale of 1.3 is 15.6 and becomes 16,
    // while lineHeight() stays unrounded.
    result.setPixelSize(qMax(1, qRound(size * textScale)));
    result.setWeight(QFont::Weight(weight));
    return result;
}

// clang-format off
TextStyle xs_1Regular(const QColor &color) { return make(10, 400, 14, color); }
TextStyle xs_1Medium(const QColor &color) { return make(10, 500, 14, color); }
TextStyle xs_1Semibold(const QColor &color) { return make(10, 600, 14, color); }
TextStyle xsRegular(const QColor &color) { return make(12, 400, 16, color); }
TextStyle xsMedium(const QColor &color) { return make(12, 500, 16, color); }
TextStyle xsSemibold(const QColor &color) { return make(12, 600, 16, color); }
TextStyle smRegular(const QColor &color) { return make(14, 400, 20, color); }
TextStyle smMedium(const QColor &color) { return make(14, 500, 20, color); }
TextStyle smSemibold(const QColor &color) { return make(14, 600, 20, color); }
TextStyle mdRegular(const QColor &color) { return make(16, 400, 24, color); }
TextStyle mdMedium(const QColor &color) { return make(16, 500, 24, color); }
TextStyle mdSemibold(const QColor &color) { return make(16, 600, 24, color); }
TextStyle lgSemibold(const QColor &color) { return make(18, 600, 26, color); }
// Weight 700 here and in the next style, where the other Semibold styles have 600.
TextStyle xlSemibold(const QColor &color) { return make(24, 700, 32, color); }
TextStyle xl_1Semibold(const QColor &color) { return make(32, 700, 40, color); }
// clang-format on

TextStyle textStyle(const ThemedText &themed)
{
    switch (themed.style) {
    case TextStyleName::xs_1Regular:
        return xs_1Regular(themed.color);
    case TextStyleName::xs_1Medium:
        return xs_1Medium(themed.color);
    case TextStyleName::xs_1Semibold:
        return xs_1Semibold(themed.color);
    case TextStyleName::xsRegular:
        return xsRegular(themed.color);
    case TextStyleName::xsMedium:
        return xsMedium(themed.color);
    case TextStyleName::xsSemibold:
        return xsSemibold(themed.color);
    case TextStyleName::smRegular:
        return smRegular(themed.color);
    case TextStyleName::smMedium:
        return smMedium(themed.color);
    case TextStyleName::smSemibold:
        return smSemibold(themed.color);
    case TextStyleName::mdRegular:
        return mdRegular(themed.color);
    case TextStyleName::mdMedium:
        return mdMedium(themed.color);
    case TextStyleName::mdSemibold:
        return mdSemibold(themed.color);
    case TextStyleName::lgSemibold:
        return lgSemibold(themed.color);
    case TextStyleName::xlSemibold:
        return xlSemibold(themed.color);
    case TextStyleName::xl_1Semibold:
        return xl_1Semibold(themed.color);
    }
    // Reached only by a value that matches no case. With no default label, a compiler can warn
    // when a new name is left out above.
    return smRegular(themed.color);
}

TextStyle withTabularNums(TextStyle style)
{
    // style is a copy, so the caller's own is unchanged; a style that already has the tag gets a
    // second entry.
    style.fontFeatures.emplace_back(QByteArrayLiteral("tnum"), 1);
    return style;
}

}  // namespace vorna
