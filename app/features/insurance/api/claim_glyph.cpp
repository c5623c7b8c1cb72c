/*
 * Paints an icon in a fixed square, asking its colour function again at each paint, so a repaint
 * is enough to follow a new theme.
 */
#include "claim_glyph.h"

#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"

#include <QPainter>

namespace vorna {

ClaimGlyph::ClaimGlyph(VornaIcon icon, int size, Color color, QWidget *parent)
    : KitWidget(parent)
    , m_icon(std::move(icon))
    , m_size(size)
    , m_color(std::move(color))
{
    setFixedSize(size, size);
}

QColor ClaimGlyph::success(const VornaTheme &theme)
{
    // Held to the contrast for marks, not the text contrast that ClaimChip uses.
    return readableOn(VornaColors::successDark, theme.surface, theme.markContrast);
}

void ClaimGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintVornaIcon(painter, QRectF(rect()), m_icon, m_size, color());
}

}  // namespace vorna
