/*
 * Paints a rounded, bordered surface behind a vertical layout that callers fill through column(),
 * with the tap action handled by the pressable base.
 */
#include "home_card.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kHomeCardPadding = 14;
constexpr qreal kHomeCardRadius = 14;

}  // namespace

HomeCard::HomeCard(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(kHomeCardPadding, kHomeCardPadding, kHomeCardPadding,
                                 kHomeCardPadding);
    m_column->setSpacing(8);
    // A card without an action leaves the focus order, so the keyboard never stops on it.
    if (!isTapEnabled())
        setFocusPolicy(Qt::NoFocus);
}

void HomeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme().border, 1));
    painter.setBrush(theme().surface);
    // Half a pixel inside each edge keeps the whole 1 px border in the widget: at 100 px wide it
    // runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHomeCardRadius,
                            kHomeCardRadius);
    paintFocusRing(painter, rect(), kHomeCardRadius);
}

}  // namespace vorna
