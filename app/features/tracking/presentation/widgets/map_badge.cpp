/*
 * Paints a round marker into a pixmap once and reuses that picture until its look changes. Both
 * paintEvent, for the widget itself, and paintMarker, for a painter and box given by the caller,
 * take the picture from drawn, which calls paintBadge only when the cache is empty or its key
 * differs.
 */
#include "map_badge.h"

#include "core/theme/elevation.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kBadgeBorder = 0.07;
constexpr qreal kBadgeIcon = 0.5;
constexpr qreal kBadgeShadowOffset = 2;
constexpr qreal kBadgeShadowBlur = 6;

}  // namespace

MapBadge::MapBadge(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void MapBadge::setIcon(VornaIcon icon)
{
    if (icon == m_args.icon)
        return;
    m_args.icon = std::move(icon);
    // The icon isn't part of the cache key, so the picture has to be dropped by hand here.
    m_cache = {};
    update();
}

QColor MapBadge::fillColor() const
{
    return m_args.ink(theme()).fill;
}

QColor MapBadge::iconColor() const
{
    return m_args.ink(theme()).icon;
}

QSize MapBadge::sizeHint() const
{
    // Leaves one blur radius around the circle for the shadow: a size of 44 gives 44 + 12 = 56.
    const int side = int(std::ceil(m_args.size + 2 * kBadgeShadowBlur));
    return {side, side};
}

const QPixmap &MapBadge::drawn(qreal ratio)
{
    // A theme change shows up here through the two colours. The marker's size is left out because
    // it is fixed at construction.
    const QList<QRgb> key{fillColor().rgba(), iconColor().rgba(), QRgb(width()), QRgb(height()),
                          QRgb(std::lround(ratio * 100))};
    if (m_cache.isNull() || key != m_cacheKey) {
        // The pixmap is in device pixels while painting stays in logical ones: 56 at a ratio of
        // 1.5 makes 84 pixels.
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paintBadge(painter);
        painter.end();
        m_cache = picture;
        m_cacheKey = key;
    }
    return m_cache;
}

void MapBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawn(devicePixelRatioF()));
}

// The picture keeps the widget's own size and is only centred in the box, not scaled to it.
void MapBadge::paintMarker(QPainter &painter, const QRectF &box)
{
    const QPixmap &picture = drawn(painter.device()->devicePixelRatioF());
    const QSizeF side = picture.deviceIndependentSize();
    painter.drawPixmap(
        QPointF(box.center().x() - side.width() / 2, box.center().y() - side.height() / 2),
        picture);
}

void MapBadge::paintBadge(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = m_args.size;
    const QPointF centre = QRectF(rect()).center();
    const QRectF circle(centre.x() - s / 2, centre.y() - s / 2, s, s);

    // The shadow: a disc fading out over the blur radius, 2 px lower.
    const QPointF shadowCentre = centre + QPointF(0, kBadgeShadowOffset);
    const qreal outer = s / 2 + kBadgeShadowBlur / 2;
    QRadialGradient shadow(shadowCentre, outer);
    // Where the fade begins, as a share of the outer radius. At size 44 the outer radius is 25 and
    // the fade begins at 19, so 19 / 25 = 0.76; the maximum keeps a very small marker from giving
    // a negative stop.
    const qreal solid = std::max(0.0, (s / 2 - kBadgeShadowBlur / 2) / outer);
    shadow.setColorAt(0, Elevation::shadow(Elevation::raised));
    shadow.setColorAt(solid, Elevation::shadow(Elevation::raised));
    shadow.setColorAt(1, Elevation::shadow(0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCentre, outer, outer);

    const qreal border = kBadgeBorder * s;
    painter.setBrush(Qt::white);
    // The white disc is drawn whole and the fill goes over it, inset by the border: 0.07 × 44 =
    // 3.08 px.
    painter.drawEllipse(circle);
    painter.setBrush(fillColor());
    painter.drawEllipse(circle.adjusted(border, border, -border, -border));
    paintVornaIcon(painter, circle, m_args.icon, kBadgeIcon * s, iconColor());
}

}  // namespace vorna
