/*
 * Paints a rounded square with a centred icon, both sized by the page scale, in a widget whose
 * fixed size follows the same scale.
 */
#include "role_tile.h"

#include "core/theme/color_math.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kRoleTileSide = 72;
constexpr qreal kRoleTileRadius = 20;
constexpr qreal kRoleTileIcon = 38;

}  // namespace

RoleTile::RoleTile(QWidget *parent)
    : KitWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Presses pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoleTile::setPageScale(qreal scale)
{
    m_scale = scale;
    updateGeometry();
    update();
}

QSize RoleTile::sizeHint() const
{
    // Rounded up so the tile is never smaller than its scaled side: at 0.9, 64.8 becomes 65.
    const int side = qCeil(kRoleTileSide * m_scale);
    return {side, side};
}

void RoleTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The icon's accent colour is checked for contrast against this lightened fill, not against
    // the theme's primary.
    const QColor fill = lerpColor(theme().primary, VornaColors::white, 0.14);
    painter.setBrush(fill);
    const qreal radius = kRoleTileRadius * m_scale;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    paintVornaIcon(painter, QRectF(rect()), VornaIcon{QStringLiteral("person_outline")},
                   kRoleTileIcon * m_scale, readableOn(theme().accent, fill, theme().textContrast));
}

}  // namespace vorna
