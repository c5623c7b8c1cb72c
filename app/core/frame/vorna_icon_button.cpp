/*
 * Paints an icon, optionally on a filled circle, with a focus ring over it. Presses are left to
 * KitPressable, which receives the tap action; icon, label and ground can be changed later, and
 * the colour is worked out at each paint.
 */
#include "vorna_icon_button.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_ink.h"

#include <QPainter>

namespace vorna {

VornaIconButton::VornaIconButton(Args args, QWidget *parent)
    : KitPressable(args.onTap, parent)
    , m_args(std::move(args))
{
    // Also sets the tooltip and accessible name, which storing the arguments does not.
    setLabel(m_args.label);
}

void VornaIconButton::setIcon(VornaIcon icon)
{
    m_args.icon = std::move(icon);
    update();
}

void VornaIconButton::setLabel(const QString &label)
{
    m_args.label = label;
    setToolTip(label);
    setAccessibleName(label);
}

void VornaIconButton::setGround(std::optional<ColorRole> ground)
{
    m_args.ground = ground;
    update();
}

QColor VornaIconButton::iconColor() const
{
    const QColor color = resolveColor(m_args.color, theme());
    // A circle takes precedence over the ground, and its icon colour is used unadjusted.
    if (m_args.circle)
        return color;
    if (m_args.ground)
        return readableOn(color, resolveColor(*m_args.ground, theme()), theme().markContrast);
    return KitInk::onSurfaces(theme(), color, theme().markContrast);
}

QSize VornaIconButton::sizeHint() const
{
    return {m_args.side, m_args.side};
}

void VornaIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (m_args.circle) {
        const qreal side = m_args.circleSize;
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolveColor(*m_args.circle, theme()));
        // Centred in the box: a circle of 40 in a box of 48 starts 4 px from the edges.
        painter.drawEllipse(
            QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side));
    }
    paintVornaIcon(painter, box, m_args.icon, m_args.iconSize, iconColor());
    paintFocusRing(painter, box, box.height() / 2);
}

}  // namespace vorna
