#include "cus_filter_chip.h"

#include "core/theme/color_math.h"
#include "core/theme/kit_metrics.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

CusFilterChip::CusFilterChip(QString label, bool selected, OnChanged onSelected, QWidget *parent)
    : KitToggle(selected, std::move(onSelected), 120, standardEasing(), parent)
    , m_label(std::move(label))
{
    setAccessibleName(m_label);
}

void CusFilterChip::setLabel(QString label)
{
    m_label = std::move(label);
    setAccessibleName(m_label);
    updateGeometry();
    update();
}

QColor CusFilterChip::labelColor() const
{
    return value() ? theme().accent : theme().textSecondary;
}

QSize CusFilterChip::sizeHint() const
{
    const QFontMetrics metrics(fontOf(smSemibold(QColor())));
    return {metrics.horizontalAdvance(m_label) + 2 * st::filterChip.horizontalPadding + 2,
            qMax(st::filterChip.height, metrics.height() + 8)};
}

void CusFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const qreal t = progress();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    QColor fill = colors.primary;
    fill.setAlphaF(float(t));
    painter.fillPath(shape, fill);
    if (t < 1) {
        QColor outline = colors.borderStrong;
        outline.setAlphaF(float(1 - t));
        painter.setPen(QPen(outline, 1));
        painter.drawPath(shape);
    }
    painter.setFont(fontOf(smSemibold(QColor())));
    painter.setPen(lerpColor(colors.textSecondary, colors.accent, t));
    const QFontMetrics metrics(painter.font());
    painter.drawText(
        rect().adjusted(st::filterChip.horizontalPadding, 0, -st::filterChip.horizontalPadding, 0),
        Qt::AlignCenter,
        metrics.elidedText(m_label, Qt::ElideRight,
                           width() - 2 * st::filterChip.horizontalPadding));
}

}  // namespace vorna
