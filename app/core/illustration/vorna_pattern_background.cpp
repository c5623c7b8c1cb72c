/*
 * Paints a tint and a repeated SVG tile behind one child widget. Each paint asks patternTile(),
 * which renders the SVG only on a cache miss, so instances with the same palette and pixel ratio
 * share one pixmap. The tint is read from the theme while painting, so an appearance change needs
 * no more than update().
 */
#include "vorna_pattern_background.h"

#include "asset_bundle.h"
#include "core/bloc/appearance_change.h"
#include "core/theme/vorna_palette_seed.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

// Image pixels per logical pixel.
constexpr qreal kPatternImageScale = 2;

}  // namespace

VornaPatternBackground::VornaPatternBackground(QString paletteKey, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_paletteKey(std::move(paletteKey))
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A null child is allowed and leaves just the background; otherwise the layout makes it fill
    // this widget.
    if (m_child)
        layout->addWidget(m_child);
}

void VornaPatternBackground::setPaletteKey(const QString &paletteKey)
{
    if (paletteKey == m_paletteKey)
        return;
    m_paletteKey = paletteKey;
    update();
}

QString VornaPatternBackground::patternAsset(QStringView paletteKey)
{
    return QStringLiteral("asset/img/patterns/pattern-%1.svg")
        .arg(vornaPaletteByKey(paletteKey).key);
}

QPixmap VornaPatternBackground::patternTile(QStringView paletteKey, qreal devicePixelRatio)
{
    // Qt's pixmap cache lets go of its pixmaps with the application; unreadable assets are
    // remembered so that they are not read again on every paint.
    static QSet<QString> unreadable;
    const QString asset = patternAsset(paletteKey);
    const QString cacheKey = QStringLiteral("vorna-pattern:") + asset + QLatin1Char('@') +
                             QString::number(devicePixelRatio);
    QPixmap tile;
    // A hit fills tile; for an unreadable asset it is still null, so one return serves both. A
    // pixmap the cache has dropped is rendered again.
    if (QPixmapCache::find(cacheKey, &tile) || unreadable.contains(cacheKey))
        return tile;

    QSvgRenderer renderer(AssetBundle::path(asset));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        unreadable.insert(cacheKey);
        return {};
    }
    // A 200 × 200 image is 100 × 100 logical pixels, which at a ratio of 1.5 makes a 150 × 150
    // pixmap.
    const QSizeF logical = QSizeF(renderer.defaultSize()) / kPatternImageScale;
    const QSize pixels(int(std::round(logical.width() * devicePixelRatio)),
                       int(std::round(logical.height() * devicePixelRatio)));
    tile = QPixmap(pixels);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    // The ratio is set after painting because the render rectangle is in device pixels; set
    // earlier, it would make the painter scale the pattern a second time.
    tile.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(cacheKey, tile);
    return tile;
}

bool VornaPatternBackground::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent())
        update();
    return QWidget::event(event);
}

void VornaPatternBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The tint covers the whole widget first, and stays as the plain background when there is no
    // tile.
    painter.fillRect(rect(), VornaTheme::of(this).primaryTint);
    const QPixmap tile = patternTile(m_paletteKey, devicePixelRatioF());
    if (!tile.isNull())
        painter.drawTiledPixmap(rect(), tile);
}

}  // namespace vorna
