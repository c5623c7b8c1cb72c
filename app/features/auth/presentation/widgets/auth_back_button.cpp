/*
 * Draws the back arrow in a fixed 40 px square and leaves press handling to KitPressable, which
 * receives the callback.
 */
#include "auth_back_button.h"

#include "core/widget/kit/vorna_icon.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kBackSide = 40;
constexpr int kBackIcon = 24;

}  // namespace

AuthBackButton::AuthBackButton(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AuthBackButton::sizeHint() const
{
    return {kBackSide, kBackSide};
}

void AuthBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    paintVornaIcon(painter, box, VornaIcon{QStringLiteral("arrow_back")}, kBackIcon,
                   theme().primaryOnSurface);
    // Half the side as radius makes the ring a circle: 20 px on the 40 px box.
    paintFocusRing(painter, box, kBackSide / 2.0);
}

}  // namespace vorna
