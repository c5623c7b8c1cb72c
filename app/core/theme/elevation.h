#pragma once

#include <QColor>

// How strongly a raised surface darkens what lies under it: the opacity of its shadow at the
// darkest, from a card resting on its page to a card over a dimmed screen. A painted shadow
// takes one of these rather than an alpha of its own; a shadow drawn in n layers gives each
// layer an equal share, elevation / (n + 1).
namespace vorna::Elevation {

inline constexpr qreal resting = 18 / 255.0;  // a card one pixel above its page
inline constexpr qreal sheet = 46 / 255.0;    // a sheet drawn up over a map
inline constexpr qreal raised = 64 / 255.0;   // a control or badge floating over content
inline constexpr qreal overlay = 89 / 255.0;  // a card over a dimmed screen

// Black at opacity.
inline QColor shadow(qreal opacity)
{
    QColor color(Qt::black);
    color.setAlphaF(float(opacity));
    return color;
}

}  // namespace vorna::Elevation
