#pragma once

#include <QColor>
#include <QPainterPath>

#include <span>

class QPainter;

namespace vorna {

// One LPG cylinder, 10 · scale wide and 18.4 · scale high, its bottom centre at the
// painter's origin: valve collar and body, a dashed outline and no band when empty.
void drawCylinderGlyph(QPainter &painter, bool empty, const QColor &bodyColor,
                       const QColor &outlineColor, const QColor &emptyBodyColor, double scale);

// The "on" pieces of every contour of path, measured along its length: on for the first
// pattern entry from distance 0, off for the next, cycling. Entries that are not positive
// lengths are skipped; with none left the path comes back unchanged.
QPainterPath dashPath(const QPainterPath &path, std::span<const double> pattern);

}  // namespace vorna
