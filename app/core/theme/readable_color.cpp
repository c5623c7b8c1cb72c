#include "readable_color.h"

#include "color_math.h"

namespace vorna {

QColor readableOn(const QColor &color, const QColor &background, double ratio)
{
    using namespace detail;
    const Rgb text = Rgb::of(color);
    const Rgb back = Rgb::of(background);
    if (contrast(text, back) >= ratio)
        return color;
    // Towards the end of the scale farther from the background.
    const Rgb black{};
    const Rgb white{1, 1, 1};
    const Rgb &end = contrast(back, black) >= contrast(back, white) ? black : white;
    for (int percent = 99; percent >= 1; --percent) {
        // Tested as painted, rounded to 8 bits per channel.
        const QColor mixed = mix(text, end, percent).toColor();
        if (contrast(Rgb::of(mixed), back) >= ratio)
            return mixed;
    }
    return end.toColor();
}

QColor composeOver(const QColor &color, const QColor &backdrop)
{
    using namespace detail;
    return mix(Rgb::of(color), Rgb::of(backdrop), color.alphaF() * 100).toColor();
}

QColor readableOnWash(const QColor &color, qreal opacity, const QColor &ground, double ratio)
{
    QColor wash = color;
    wash.setAlphaF(wash.alphaF() * opacity);
    return readableOn(color, composeOver(wash, ground), ratio);
}

}  // namespace vorna
