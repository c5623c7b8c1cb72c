/*
 * Paints a rounded, bordered panel behind widgets placed in a box layout. The padding becomes the
 * layout's margins; with 0, children reach the edge and cover the border there.
 */
#include "vorna_card.h"

#include "core/theme/vorna_theme.h"

#include <QBoxLayout>
#include <QPainter>

namespace vorna {

VornaCard::VornaCard(Direction direction, int padding, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(
          direction == Direction::row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(0);
}

void VornaCard::addWidget(QWidget *widget, int stretch)
{
    m_layout->addWidget(widget, stretch);
}

void VornaCard::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // The 1 px pen is centred on the outline, so half a pixel of inset keeps the border whole: in
    // a width of 100 it runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace vorna
