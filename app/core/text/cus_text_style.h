#pragma once

#include "core/theme/text_style_name.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

#include <utility>
#include <vector>

namespace vorna {

// An OpenType feature tag with its value, such as {"tnum", 1}.
using FontFeature = std::pair<QByteArray, quint32>;

// One named text style: the typeface, size in logical pixels, weight, line height as a
// multiple of the size, the colour and the OpenType features.
struct TextStyle final
{
    QString family{};
    qreal size = 14;
    int weight = 400;
    qreal height = 1;
    QColor color{};
    std::vector<FontFeature> fontFeatures{};

    // The line box in logical pixels at textScale.
    qreal lineHeight(qreal textScale = 1) const { return size * height * textScale; }
    // The font for painting: the family, then the Devanagari fallback, at size × textScale.
    QFont font(qreal textScale = 1) const;

    bool operator==(const TextStyle &) const = default;
};

inline constexpr const char *kTextFamily = "oxanium";
inline constexpr const char *kDevanagariFallbackFamily = "Noto Sans Devanagari";

TextStyle xs_1Regular(const QColor &color);
TextStyle xs_1Medium(const QColor &color);
TextStyle xs_1Semibold(const QColor &color);
TextStyle xsRegular(const QColor &color);
TextStyle xsMedium(const QColor &color);
TextStyle xsSemibold(const QColor &color);
TextStyle smRegular(const QColor &color);
TextStyle smMedium(const QColor &color);
TextStyle smSemibold(const QColor &color);
TextStyle mdRegular(const QColor &color);
TextStyle mdMedium(const QColor &color);
TextStyle mdSemibold(const QColor &color);
TextStyle lgSemibold(const QColor &color);
TextStyle xlSemibold(const QColor &color);
TextStyle xl_1Semibold(const QColor &color);

// The style a theme names, in the theme's colour.
TextStyle textStyle(const ThemedText &themed);

// style with its own features, in order, followed by "tnum" = 1.
TextStyle withTabularNums(TextStyle style);

}  // namespace vorna
