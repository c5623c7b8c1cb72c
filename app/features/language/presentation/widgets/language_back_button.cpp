/*
 * Draws a bordered back button with an arrow and a focus ring, while the pressable base takes the
 * tap callback. The page scale sets the fixed size and the arrow, not the corner radius.
 */
#include "language_back_button.h"

#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kBackSide = 40;
constexpr qreal kBackRadius = 20;
constexpr qreal kBackArrow = 23;

}  // namespace

LanguageBackButton::LanguageBackButton(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    setPageScale(1);
}

void LanguageBackButton::setPageScale(qreal scale)
{
    m_scale = scale;
    setFixedSize(sizeHint());
    update();
}

QSize LanguageBackButton::sizeHint() const
{
    const int side = qCeil(kBackSide * m_scale);
    return {side, side};
}

void LanguageBackButton::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the 1-wide border is not cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // At scale 1 the radius exceeds half of the 39-wide box, which gives a circle.
    painter.drawRoundedRect(box, kBackRadius, kBackRadius);
    paintVornaIcon(painter, QRectF(rect()), VornaIcon{QStringLiteral("arrow_back")},
                   kBackArrow * m_scale, colors.textPrimary);
    paintFocusRing(painter, QRectF(rect()), kBackRadius);
}

}  // namespace vorna
