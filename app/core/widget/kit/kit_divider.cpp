/*
 * Draws a line one pixel high, as wide as its layout allows, in a colour of the theme.
 */
#include "kit_divider.h"

#include <QPainter>

namespace vorna {

KitDivider::KitDivider(ColorRole color, QWidget *parent)
    : KitWidget(parent)
    , m_color(color)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KitDivider::paintEvent(QPaintEvent *)
{
    // The role is resolved at each paint, so a repaint is enough to show a new theme.
    QPainter(this).fillRect(rect(), resolveColor(m_color, theme()));
}

}  // namespace vorna
