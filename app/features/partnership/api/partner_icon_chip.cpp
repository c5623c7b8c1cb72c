/*
 * Paints a rounded, tinted square of ControlSize::h40 with one icon on it. The colours are read
 * from the theme on each paint, so the widget keeps none.
 */
#include "partner_icon_chip.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>

namespace vorna {

PartnerIconChip::PartnerIconChip(VornaIcon icon, QWidget *parent)
    : KitWidget(parent)
    , m_icon(std::move(icon))
{
    setFixedSize(sizeHint());
    // Lets clicks pass to whatever lies beneath, as the chip handles no mouse input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PartnerIconChip::sizeHint() const
{
    return {ControlSize::h40, ControlSize::h40};
}

void PartnerIconChip::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primaryTint);
    painter.drawRoundedRect(QRectF(rect()), Radius::r10, Radius::r10);
    paintVornaIcon(painter, QRectF(rect()), m_icon, IconSize::s20, colors.primaryOnSurface);
}

}  // namespace vorna
