#pragma once

#include "order_status.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QWidget;

namespace vorna {

// The status pill of an order, painted in place (list rows paint it; no widget per row):
// the label in small semibold text in the status colour on that colour at 12 %, padded
// 10 by 4, fully rounded; dashed outline in the status colour where the status asks.
class OrderStatusPill final
{
public:
    OrderStatusPill() = delete;

    static QSizeF sizeFor(const QWidget *context, const OrderStatus &status, qreal textScale);
    // Paints the pill of sizeFor() with its top-left corner at topLeft.
    static void paint(QPainter &painter, const QPointF &topLeft, const QWidget *context,
                      const OrderStatus &status, qreal textScale);
};

}  // namespace vorna
