/*
 * Fills the sheet's background as a single antialiased path in the theme's surface colour, square
 * at the bottom and curved at the two upper corners; nothing is painted beyond the curves, so what
 * lies behind the widget shows there.
 */
#include "order_sheet_surface.h"

#include "core/theme/kit_metrics.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr qreal kOrderSheetRadius = Radius::r10;

}  // namespace

OrderSheetSurface::OrderSheetSurface(QWidget *parent, Args args)
    : VornaSheetBody(args, parent)
{}

void OrderSheetSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath path;
    // The path runs clockwise from the bottom left. Each upper corner is a quadratic curve with
    // the box's corner as control point, starting and ending one radius away from it.
    path.moveTo(box.bottomLeft());
    path.lineTo(box.left(), box.top() + kOrderSheetRadius);
    path.quadTo(box.topLeft(), QPointF(box.left() + kOrderSheetRadius, box.top()));
    path.lineTo(box.right() - kOrderSheetRadius, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + kOrderSheetRadius));
    path.lineTo(box.bottomRight());
    path.closeSubpath();
    painter.fillPath(path, theme().surface);
}

}  // namespace vorna
