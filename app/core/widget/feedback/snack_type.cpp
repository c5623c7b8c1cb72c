/*
 * Gives each message type its colour and draws its icon from strokes. The two functions are
 * independent: the caller picks the colour, may adjust it, and passes it to paintSnackIcon. Icon
 * measures are fractions of the box width, so the drawing scales with the box, which should be
 * square.
 */
#include "snack_type.h"

#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

QColor iconColorForSnackType(SnackType type, const VornaTheme &theme)
{
    switch (type) {
    case SnackType::error:
        return theme.danger;
    case SnackType::success:
        return VornaColors::successDark;
    case SnackType::warning:
        return theme.accent;
    case SnackType::info:
        return VornaColors::infoBlue;
    }
    // Reached only by a value outside the enum, which is coloured like an error.
    return theme.danger;
}

void paintSnackIcon(QPainter &painter, const QRectF &box, SnackType type, const QColor &color)
{
    // Pen, brush and render hint change below; the matching restore gives the caller its own back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = box.width();
    // In a box of 20 the ring runs from 2 to 18 with a pen of 2, so the stroke stays inside the
    // box.
    const QRectF ring = box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1);
    QPen pen(color, s / 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    switch (type) {
    case SnackType::error:
        painter.drawEllipse(ring);
        // For a box of 20 the stem runs from 6 to 11 and the dot sits at 14; the round cap is what
        // turns the point into a dot.
        painter.drawLine(QPointF(c.x(), c.y() - s * 0.2), QPointF(c.x(), c.y() + s * 0.05));
        painter.drawPoint(QPointF(c.x(), c.y() + s * 0.2));
        break;
    case SnackType::success:
        painter.drawEllipse(ring);
        painter.drawPolyline(QPolygonF({QPointF(c.x() - s * 0.18, c.y()),
                                        QPointF(c.x() - s * 0.05, c.y() + s * 0.13),
                                        QPointF(c.x() + s * 0.2, c.y() - s * 0.13)}));
        break;
    case SnackType::warning: {
        QPainterPath triangle;
        triangle.moveTo(c.x(), ring.top());
        triangle.lineTo(ring.right(), ring.bottom());
        triangle.lineTo(ring.left(), ring.bottom());
        triangle.closeSubpath();
        // The triangle is filled with the type's colour, so its mark needs a different one to
        // show.
        painter.fillPath(triangle, color);
        painter.setPen(QPen(VornaColors::warningMark, s / 10, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(c.x(), c.y() - s * 0.05), QPointF(c.x(), c.y() + s * 0.15));
        painter.drawPoint(QPointF(c.x(), c.y() + s * 0.3));
        break;
    }
    case SnackType::info:
        painter.drawEllipse(ring);
        // The error mark upside down: dot above, stem below.
        painter.drawLine(QPointF(c.x(), c.y() - s * 0.02), QPointF(c.x(), c.y() + s * 0.2));
        painter.drawPoint(QPointF(c.x(), c.y() - s * 0.2));
        break;
    }
    painter.restore();
}

}  // namespace vorna
