#include "kit_glyph.h"

#include <QPainter>

namespace vorna {

KitGlyph::KitGlyph(VornaIcon icon, int size, ColorRole color, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KitGlyph::setColor(ColorRole color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void KitGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintVornaIcon(painter, QRectF(rect()), m_icon, width(),
                   resolveColor(m_color, VornaTheme::of(this)));
}

void KitGlyph::setIcon(VornaIcon icon)
{
    if (icon == m_icon)
        return;
    m_icon = std::move(icon);
    update();
}

}  // namespace vorna
