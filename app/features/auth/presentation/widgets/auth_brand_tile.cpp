/*
 * Paints the brand mark on a rounded tile of fixed size, both in colours read from the theme at
 * each paint.
 */
#include "auth_brand_tile.h"

#include "core/illustration/vorna_mark.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr int kBrandTileSide = 130;
constexpr int kBrandMarkSide = 84;
constexpr int kBrandTileRadius = 32;

}  // namespace

AuthBrandTile::AuthBrandTile(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AuthBrandTile::sizeHint() const
{
    return {kBrandTileSide, kBrandTileSide};
}

void AuthBrandTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    // Centred by hand in case a parent gives the widget more room than its hint: at a width of 200
    // the tile starts at 35.
    const QRectF tile((width() - kBrandTileSide) / 2.0, (height() - kBrandTileSide) / 2.0,
                      kBrandTileSide, kBrandTileSide);
    QPainterPath shape;
    shape.addRoundedRect(tile, kBrandTileRadius, kBrandTileRadius);
    painter.fillPath(shape, theme.primary);
    // The mark keeps an equal margin on all sides: (130 - 84) / 2 = 23 px.
    const qreal inset = (kBrandTileSide - kBrandMarkSide) / 2.0;
    VornaMark::paint(painter, tile.adjusted(inset, inset, -inset, -inset), theme.accent);
}

}  // namespace vorna
