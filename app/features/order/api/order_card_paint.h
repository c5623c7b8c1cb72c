#pragma once

#include "order_status.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QWidget;

namespace vorna {

struct TextStyle;
struct VornaTheme;

// The head of a painted order card: the order number with the status pill at its right,
// or under it where both do not fit on one line (large text).
struct OrderCardHead final
{
    QRectF numberRow;
    QSizeF pill;
    QPointF pillAt;
    // Where what follows the head starts.
    qreal bottom = 0;

    static OrderCardHead layout(const QWidget *context, const QString &orderNumber,
                                const OrderStatus &status, const QPointF &topLeft, qreal width,
                                qreal textScale);
    void paint(QPainter &painter, const QWidget *context, const QString &orderNumber,
               const OrderStatus &status, const VornaTheme &theme, qreal textScale) const;
};

// The card's surface and outline; the outline is the focus ring while the row has keyboard
// focus. Returns the outline's rectangle, on the half pixel.
QRectF paintOrderCardFrame(QPainter &painter, const QRectF &card, qreal radius, bool focused,
                           const VornaTheme &theme);

// One line of text in box, elided at its end where it does not fit.
void paintCardLine(QPainter &painter, const QRectF &box, const TextStyle &style,
                   const QString &text, Qt::Alignment alignment, qreal textScale);

}  // namespace vorna
