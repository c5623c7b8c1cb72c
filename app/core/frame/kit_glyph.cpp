#include "kit_glyph.h"

#include <QPainter>

namespace vorna {

KitGlyph::KitGlyph(VornaIcon icon, int size, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KitGlyph::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void KitGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintVornaIcon(painter, QRectF(rect()), m_icon, width(), m_color);
}

}  // namespace vorna
