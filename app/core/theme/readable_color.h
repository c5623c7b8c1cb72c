#pragma once

#include <QColor>

namespace vorna {

// The contrast a colour needs against what it is drawn on: body text, and large or bold
// text together with the boundaries and focus marks of controls. A theme's own ratios
// (VornaTheme::textContrast, markContrast) are these or, in high contrast, stricter.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;
inline constexpr double kBoundaryContrast = 3.0;

// color when its contrast on background reaches ratio; otherwise the first mix of color
// towards black (on a light background) or white (on a dark one), in steps of one percent,
// that does; black or white when none does. Both colours are taken as opaque.
QColor readableOn(const QColor &color, const QColor &background, double ratio = kTextContrast);

// color laid over backdrop with its alpha, opaque.
QColor composeOver(const QColor &color, const QColor &backdrop);

// color as text or mark on a wash of itself at opacity laid over ground (a status pill or
// badge), made readable at ratio there.
QColor readableOnWash(const QColor &color, qreal opacity, const QColor &ground, double ratio);

}  // namespace vorna
