#pragma once

#include <QColor>

namespace vorna {

// The colour between a and b at t in [0, 1], channel by channel with alpha; t = 0 gives a
// and t = 1 gives b exactly.
QColor lerpColor(const QColor &a, const QColor &b, double t);

// The arithmetic behind the derived theme, on real channels so that chained mixes round
// only once, when the result becomes a QColor. Internal to the theme module.
namespace detail {

struct Rgb
{
    double red = 0;
    double green = 0;
    double blue = 0;

    static Rgb of(const QColor &color);
    QColor toColor() const;
};

// a·w + b·(1 − w) per channel with w = percent / 100 clamped to [0, 1]; always opaque.
Rgb mix(const Rgb &a, const Rgb &b, double percent);
// The WCAG 2 contrast ratio, from 1 to 21.
double contrast(const Rgb &a, const Rgb &b);
// accent, or the first mix towards white in steps of one percent, that reaches a contrast
// of 4.5 against primary; white when none does.
Rgb readableAccent(const Rgb &accent, const Rgb &primary);

}  // namespace detail

}  // namespace vorna
