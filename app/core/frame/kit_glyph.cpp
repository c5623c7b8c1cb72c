/*
 * Draws one icon across the whole of a fixed square and keeps its colour as a role, which each
 * paint resolves against the widget's theme. The setters therefore only store a value and ask for
 * a repaint.
 */
#include "kit_glyph.h"

#include "core/widget/kit/kit_ink.h"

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

void KitGlyph::setGround(std::optional<ColorRole> ground)
{
    m_ground = ground;
    update();
}

void KitGlyph::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    const QColor color = resolveColor(m_color, theme);
    QPainter painter(this);
    // With a ground set, the colour is made readable against that ground alone; without one,
    // KitInk::onSurfaces adjusts it from the theme.
    paintVornaIcon(painter, QRectF(rect()), m_icon, width(),
                   m_ground ? readableOn(color, resolveColor(*m_ground, theme), theme.markContrast)
                            : KitInk::onSurfaces(theme, color, theme.markContrast));
}

void KitGlyph::setIcon(VornaIcon icon)
{
    if (icon == m_icon)
        return;
    m_icon = std::move(icon);
    update();
}

}  // namespace vorna
