#pragma once

#include <QColor>
#include <QRectF>

#include <array>

class QPainter;

namespace vorna {

// The flame of the "X" mark: a closed path on a grid of 14 × 18 units scaled to box, filled
// with a vertical gradient from the bottom to the top in three colours at 0, 0.6 and 1.
class TicFlamePainter final
{
public:
    explicit TicFlamePainter(std::array<QColor, 3> colors);

    // Whether a painter of other colours must paint again.
    bool shouldRepaint(const TicFlamePainter &old) const { return old.m_colors != m_colors; }
    void paint(QPainter &painter, const QRectF &box) const;

private:
    std::array<QColor, 3> m_colors;
};

}  // namespace vorna
