#include "role_pill.h"

#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"

#include <QFontMetrics>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kRolePillPaddingX = 10;
constexpr int kRolePillPaddingY = 4;
constexpr qreal kRolePillFill = 0.18;
constexpr qreal kRolePillFillStep = 0.02;

}  // namespace

RolePill::RolePill(QWidget *parent)
    : KitWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RolePill::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

TextStyle RolePill::style() const
{
    return xsSemibold(readableOn(QColor(Qt::white), theme().primary, theme().textContrast));
}

QColor RolePill::veil() const
{
    // Thinned until the label reaches the theme's ratio on the card's brand colour under it
    // (the high-contrast looks), else the light fill.
    const TextStyle text = style();
    QColor fill = text.color;
    for (qreal alpha = kRolePillFill; alpha > 0; alpha -= kRolePillFillStep) {
        fill.setAlphaF(alpha);
        if (contrastRatio(text.color, composeOver(fill, theme().primary)) >= theme().textContrast)
            return fill;
    }
    fill.setAlphaF(0);
    return fill;
}

QSize RolePill::sizeHint() const
{
    const QFontMetrics metrics(fontOf(style()));
    return {metrics.horizontalAdvance(m_text) + 2 * kRolePillPaddingX,
            metrics.height() + 2 * kRolePillPaddingY};
}

void RolePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TextStyle text = style();
    const QColor fill = veil();
    // A veil too thin to show the pill's shape gives way to an outline in the label's colour.
    if (fill.alphaF() < kRolePillFill - kRolePillFillStep / 2)
        painter.setPen(QPen(text.color, 1));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(fontOf(text));
    painter.setPen(text.color);
    painter.drawText(box, Qt::AlignCenter, m_text);
}

}  // namespace vorna
