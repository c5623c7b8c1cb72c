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
    QColor fill = text.color;
    fill.setAlphaF(kRolePillFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF box = rect();
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(fontOf(text));
    painter.setPen(text.color);
    painter.drawText(box, Qt::AlignCenter, m_text);
}

}  // namespace vorna
