/*
 * A pressable icon whose square and icon grow by one shared factor, so the icon stays half as wide
 * as the button.
 */
#include "app_bar_button.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kButtonSide = 48;
constexpr qreal kButtonIcon = 24;

}  // namespace

AppBarButton::AppBarButton(VornaIcon icon, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_icon(std::move(icon))
{
    // Fixed both ways, so a layout neither stretches nor squeezes the button away from sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AppBarButton::sizeHint() const
{
    // Growth starts above a text scale of 4/3: at 1.2 the side stays 48, at 2 it is 48 * 1.5 = 72.
    const int side = qCeil(kButtonSide * qMax<qreal>(1, textScale() * 0.75));
    return {side, side};
}

void AppBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintVornaIcon(painter, QRectF(rect()), m_icon,
                   kButtonIcon * qMax<qreal>(1, textScale() * 0.75), theme().accent);
    // The header's own foreground: the strong text colour may not read on it.
    paintFocusRing(painter, QRectF(rect()).adjusted(4, 4, -4, -4), height() / 2.0 - 4,
                   theme().accent);
}

}  // namespace vorna
