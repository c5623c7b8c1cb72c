/*
 * Measures and paints an order's status pill without a widget. Both functions take label, font and
 * padding from the same sources, and paint() gets its box from sizeFor(), so a row that reserves
 * sizeFor() has room for exactly what is painted, provided both calls get the same status and text
 * scale.
 */
#include "order_status_pill.h"

#include "order_status_v2.h"

#include "core/frame/dashed_rrect_border.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/page_ink.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kStatusPillPadX = 10;
constexpr qreal kStatusPillPadY = 4;

}  // namespace

QSizeF OrderStatusPill::sizeFor(const QWidget *context, const OrderStatus &status, qreal textScale)
{
    // The colour is left invalid because only the font and line height are used here.
    const TextStyle style = smSemibold(QColor());
    const QFontMetricsF metrics(style.font(textScale));
    // A label 60 wide with a line height of 16 gives a pill of 80 by 24.
    return {metrics.horizontalAdvance(orderStatusV2Label(context, status)) + 2 * kStatusPillPadX,
            style.lineHeight(textScale) + 2 * kStatusPillPadY};
}

void OrderStatusPill::paint(QPainter &painter, const QPointF &topLeft, const QWidget *context,
                            const OrderStatus &status, qreal textScale)
{
    const QColor color = orderStatusV2Color(context, status);
    // Label and edge stay readable on the wash and on the card in every palette.
    const PageInk::Badge badge = PageInk::toneBadge(VornaTheme::of(context), color, kStatusWash);
    const QRectF box(topLeft, sizeFor(context, status, textScale));
    // Pen, brush, font and render hint change below; the caller gets its own back at restore().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, kStatusWash));
    // Half the height as radius makes the ends semicircles: 12 for a height of 24.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (orderStatusV2Dashed(status))
        DashedRRectBorder::paintFrame(painter, box, badge.edge, DashedRRectBorder::Args{});
    const TextStyle style = smSemibold(badge.text);
    painter.setFont(style.font(textScale));
    // The fill was drawn without a pen, so the text needs one set again.
    painter.setPen(badge.text);
    painter.drawText(
        box.adjusted(kStatusPillPadX, kStatusPillPadY, -kStatusPillPadX, -kStatusPillPadY),
        Qt::AlignCenter | Qt::TextSingleLine, orderStatusV2Label(context, status));
    painter.restore();
}

}  // namespace vorna
