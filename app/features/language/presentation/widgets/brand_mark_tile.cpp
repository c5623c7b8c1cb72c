/*
 * Draws the brand mark on a rounded tile with a soft shadow and keeps the widget's fixed size in
 * step with the page scale. A new scale sets the size through sizeHint(), and painting centres the
 * tile in that size.
 */
#include "brand_mark_tile.h"

#include "core/illustration/vorna_mark.h"
#include "core/theme/elevation.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kTileSide = 88;
constexpr qreal kTileMark = 56;
constexpr qreal kTileRadius = 20;
// Room for the shadow below and around the tile.
constexpr qreal kTileShadow = 12;

}  // namespace

BrandMarkTile::BrandMarkTile(QWidget *parent)
    : QWidget(parent)
{
    setPageScale(1);
}

void BrandMarkTile::setPageScale(qreal scale)
{
    m_scale = scale;
    setFixedSize(sizeHint());
    update();
}

QSize BrandMarkTile::sizeHint() const
{
    // Rounded up to whole pixels. At scale 1 this is 88 + 2 × 12 = 112; the shadow's room stays 12
    // at larger scales, as the rings do not scale either.
    const int side = qCeil(kTileSide * m_scale + 2 * kTileShadow);
    return {side, side};
}

void BrandMarkTile::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = kTileSide * m_scale;
    const qreal radius = kTileRadius * m_scale;
    const QRectF tile((width() - side) / 2, (height() - side) / 2, side, side);
    // A soft shadow: rings of falling opacity, drawn a little below the tile.
    painter.setPen(Qt::NoPen);
    constexpr int rings = 6;
    // The rings share one opacity and overlap, so the shadow builds up from a single layer at the
    // outer ring (6 × 1.6 = 9.6 out) to six layers at the tile's edge.
    for (int ring = rings; ring >= 1; --ring) {
        const qreal grow = ring * 1.6;
        painter.setBrush(withOpacity(colors.scrim, Elevation::raised / (rings + 1)));
        painter.drawRoundedRect(tile.adjusted(-grow, -grow + 4, grow, grow + 4), radius + grow,
                                radius + grow);
    }
    painter.setBrush(colors.primary);
    painter.drawRoundedRect(tile, radius, radius);
    const qreal mark = kTileMark * m_scale;
    VornaMark::paint(painter,
                     QRectF(tile.center().x() - mark / 2, tile.center().y() - mark / 2, mark, mark),
                     colors.accent);
}

}  // namespace vorna
