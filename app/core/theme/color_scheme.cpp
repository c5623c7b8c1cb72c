/*
 * Blends two schemes by expanding the colour list into one lerpColor call per entry; brightness
 * has no middle value, so it switches at t = 0.5.
 */
#include "color_scheme.h"

#include "color_math.h"

namespace vorna {

ColorScheme ColorScheme::lerp(const ColorScheme &a, const ColorScheme &b, double t)
{
    ColorScheme result;
    result.brightness = t < 0.5 ? a.brightness : b.brightness;
#define VORNA_COLOR_SCHEME_LERP(name) result.name = lerpColor(a.name, b.name, t);
    VORNA_COLOR_SCHEME_COLORS(VORNA_COLOR_SCHEME_LERP)
#undef VORNA_COLOR_SCHEME_LERP
    return result;
}

}  // namespace vorna
