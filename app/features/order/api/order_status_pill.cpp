#include "order_status_pill.h"

#include "order_status_v2.h"

#include "core/frame/dashed_rrect_border.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kStatusPillPadX = 10;
constexpr qreal kStatusPillPadY = 4;
constexpr qreal kStatusPillWash = 0.12;

}  // namespace

QSizeF OrderStatusPill::sizeFor(const QWidget *context, const OrderStatus &status, qreal textScale)
{
    const TextStyle style = smSemibold(QColor());
    const QFontMetricsF metrics(style.font(textScale));
    return {metrics.horizontalAdvance(orderStatusV2Label(context, status)) + 2 * kStatusPillPadX,
            style.lineHeight(textScale) + 2 * kStatusPillPadY};
}

void OrderStatusPill::paint(QPainter &painter, const QPointF &topLeft, const QWidget *context,
                            const OrderStatus &status, qreal textScale)
{
    const QColor color = orderStatusV2Color(context, status);
    const QRectF box(topLeft, sizeFor(context, status, textScale));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, kStatusPillWash));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (orderStatusV2Dashed(status))
        DashedRRectBorder::paintFrame(painter, box, color, DashedRRectBorder::Args{});
    // The label stays readable on its wash in every palette.
    const VornaTheme &theme = VornaTheme::of(context);
    const QColor ink = readableOn(
        color, composeOver(withOpacity(color, kStatusPillWash), theme.surface), theme.textContrast);
    const TextStyle style = smSemibold(ink);
    painter.setFont(style.font(textScale));
    painter.setPen(ink);
    painter.drawText(
        box.adjusted(kStatusPillPadX, kStatusPillPadY, -kStatusPillPadX, -kStatusPillPadY),
        Qt::AlignCenter | Qt::TextSingleLine, orderStatusV2Label(context, status));
    painter.restore();
}

}  // namespace vorna
