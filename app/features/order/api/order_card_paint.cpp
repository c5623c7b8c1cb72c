/*
 * Measures and paints the parts of an order card. OrderCardHead::layout() works out where the
 * order number and the status pill go, and paint() draws at those places, so both need the same
 * number, status and text scale. The caller puts what follows the head at bottom. The frame and
 * the single text line are free functions, and the head draws its number through paintCardLine().
 */
#include "order_card_paint.h"

#include "order_status_pill.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vorna {

OrderCardHead OrderCardHead::layout(const QWidget *context, const QString &orderNumber,
                                    const OrderStatus &status, const QPointF &topLeft, qreal width,
                                    qreal textScale)
{
    OrderCardHead head;
    const qreal left = topLeft.x();
    qreal y = topLeft.y();
    head.pill = OrderStatusPill::sizeFor(context, status, textScale);
    // Only the font and line height matter for measuring, so the colour is left empty here;
    // paint() passes the real one.
    const TextStyle numberStyle = mdSemibold({});
    const qreal numberWidth =
        QFontMetricsF(numberStyle.font(textScale)).horizontalAdvance(orderNumber);
    // The gap counts towards the fit: at width 300 with a pill 80 wide, the number may take 220
    // less the gap.
    if (numberWidth + Spacing::s8 + head.pill.width() <= width) {
        const qreal rowHeight = std::max(numberStyle.lineHeight(textScale), head.pill.height());
        head.numberRow = QRectF(left, y, width - head.pill.width() - Spacing::s8, rowHeight);
        // The pill is centred in the row: in a row 30 high, a pill 20 high starts 5 below the top.
        head.pillAt =
            QPointF(left + width - head.pill.width(), y + (rowHeight - head.pill.height()) / 2);
        y += rowHeight;
    } else {
        head.numberRow = QRectF(left, y, width, numberStyle.lineHeight(textScale));
        y += head.numberRow.height() + Spacing::s4;
        head.pillAt = QPointF(left, y);
        y += head.pill.height();
    }
    head.bottom = y;
    return head;
}

void OrderCardHead::paint(QPainter &painter, const QWidget *context, const QString &orderNumber,
                          const OrderStatus &status, const VornaTheme &theme, qreal textScale) const
{
    paintCardLine(painter, numberRow, mdSemibold(theme.textPrimary), orderNumber,
                  Qt::AlignLeft | Qt::AlignVCenter, textScale);
    OrderStatusPill::paint(painter, pillAt, context, status, textScale);
}

QRectF paintOrderCardFrame(QPainter &painter, const QRectF &card, qreal radius, bool focused,
                           const VornaTheme &theme)
{
    painter.setPen(QPen(focused ? KitInk::focusRing(theme) : theme.border, focused ? 2 : 1));
    painter.setBrush(theme.surface);
    const QRectF outline = card.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(outline, radius, radius);
    return outline;
}

void paintCardLine(QPainter &painter, const QRectF &box, const TextStyle &style,
                   const QString &text, Qt::Alignment alignment, qreal textScale)
{
    const QFont font = style.font(textScale);
    painter.setFont(font);
    painter.setPen(style.color);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, alignment | Qt::TextSingleLine, shown);
}

}  // namespace vorna
