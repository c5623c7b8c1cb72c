/*
 * Interpolates, mixes and compares colours. lerpColor works directly on 16-bit channels and keeps
 * alpha, while the detail functions work on real channels from 0 to 1 without alpha.
 * readableAccent ties the latter together: it mixes towards white and measures each result through
 * contrast, which rests on luminance.
 */
#include "color_math.h"

#include <QRgba64>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr double channelMax = 65535.0;
constexpr double minimumReadableContrast = 4.5;

// The clamp comes before the narrowing to quint16, since a t outside [0, 1] can push the value out
// of range and it would wrap.
quint16 lerpChannel(quint16 a, quint16 b, double t)
{
    const double value = a * (1 - t) + b * t;
    return quint16(std::lround(std::clamp(value, 0.0, channelMax)));
}

// Undoes the sRGB curve, because luminance weights apply to linear light; a channel of 0.5 becomes
// about 0.214.
double linearised(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const detail::Rgb &color)
{
    return 0.2126 * linearised(color.red) + 0.7152 * linearised(color.green) +
           0.0722 * linearised(color.blue);
}

}  // namespace

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    const QRgba64 from = a.rgba64();
    const QRgba64 to = b.rgba64();
    return QColor(QRgba64::fromRgba64(
        lerpChannel(from.red(), to.red(), t), lerpChannel(from.green(), to.green(), t),
        lerpChannel(from.blue(), to.blue(), t), lerpChannel(from.alpha(), to.alpha(), t)));
}

namespace detail {

Rgb Rgb::of(const QColor &color)
{
    const QRgba64 value = color.rgba64();
    return {value.red() / channelMax, value.green() / channelMax, value.blue() / channelMax};
}

QColor Rgb::toColor() const
{
    const auto channel = [](double value) {
        return quint16(std::lround(std::clamp(value, 0.0, 1.0) * channelMax));
    };
    return QColor(QRgba64::fromRgba64(channel(red), channel(green), channel(blue), 0xffff));
}

Rgb mix(const Rgb &a, const Rgb &b, double percent)
{
    // percent is the share of a, not the distance towards b: at 75, channels 1 and 0 give 0.75.
    const double w = std::clamp(percent / 100.0, 0.0, 1.0);
    const auto channel = [w](double x, double y) {
        return std::clamp(x * w + y * (1 - w), 0.0, 1.0);
    };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

double contrast(const Rgb &a, const Rgb &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 terms keep the divisor above zero; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableAccent(const Rgb &accent, const Rgb &primary)
{
    if (contrast(accent, primary) >= minimumReadableContrast)
        return accent;
    const Rgb white{1, 1, 1};
    // Starts at 99 because the unmixed accent was tested above. Each step mixes from the original
    // accent, so the first hit is the one closest to it.
    for (int percent = 99; percent >= 1; --percent) {
        const Rgb lighter = mix(accent, white, percent);
        if (contrast(lighter, primary) >= minimumReadableContrast)
            return lighter;
    }
    // White is the end of the search and may itself miss the minimum when primary is light.
    return white;
}

}  // namespace detail

}  // namespace vorna
