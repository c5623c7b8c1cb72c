/*
 * Draws a flame by scaling fixed grid points to the given box and filling the closed curve with a
 * three-colour gradient.
 */
#include "tic_flame_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

TicFlamePainter::TicFlamePainter(std::array<QColor, 3> colors)
    : m_colors(std::move(colors))
{}

void TicFlamePainter::paint(QPainter &painter, const QRectF &box) const
{
    const qreal x = box.width() / 14;
    const qreal y = box.height() / 18;
    const auto at = [&](qreal ux, qreal uy) { return box.topLeft() + QPointF(ux * x, uy * y); };
    QPainterPath flame;
    flame.moveTo(at(7, 1));
    flame.cubicTo(at(10, 5), at(10, 9), at(7, 11));
    flame.cubicTo(at(4, 9), at(4, 5), at(7, 1));
    flame.closeSubpath();
    // The stops are measured on the box, not on the flame, which spans only grid rows 1 to 11 of
    // 18.
    QLinearGradient gradient(box.bottomLeft(), box.topLeft());
    gradient.setColorAt(0.0, m_colors[0]);
    gradient.setColorAt(0.6, m_colors[1]);
    gradient.setColorAt(1.0, m_colors[2]);
    // Keeps the pen and render hint from leaking into the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(flame, gradient);
    painter.restore();
}

}  // namespace vorna
