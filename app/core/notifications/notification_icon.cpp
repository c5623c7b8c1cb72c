/*
 * Paints the round notification icon and the role badge on its corner. One colour, taken from the
 * audience or else from the theme's secondary text, serves both the faint circle and the glyph on
 * it. The icon painter calls the badge painter last, so the badge lies over the circle. Both save
 * the painter on entry and restore it at the end, which keeps the caller's pen, brush and opacity.
 */
#include "notification_icon.h"

#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kIconWash = 0.13;
constexpr qreal kIconGlyph = 0.48;
constexpr qreal kIconBadge = 0.45;
constexpr qreal kIconDimmed = 0.55;
constexpr qreal kBadgeGlyph = 0.58;

}  // namespace

void paintRoleBadge(QPainter &painter, QPointF topLeft, NotificationAudience audience, qreal size,
                    const VornaTheme &theme)
{
    const qreal border = size / 9;
    const QRectF circle(topLeft, QSizeF(size, size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.surface, border));
    painter.setBrush(
        readableOn(notification_audience::color(audience), VornaColors::white, theme.markContrast));
    // A pen straddles its outline, so the ellipse is pulled in by half the border to stay inside
    // size: at size 18 the border is 2 and the inset 1.
    painter.drawEllipse(circle.adjusted(border / 2, border / 2, -border / 2, -border / 2));
    paintVornaIcon(painter, circle, notification_audience::icon(audience), size * kBadgeGlyph,
                   VornaColors::white);
    painter.restore();
}

void paintNotificationIcon(QPainter &painter, QPointF topLeft, const VornaIcon &icon,
                           std::optional<NotificationAudience> audience, qreal size, bool dimmed,
                           const QColor &ground, const VornaTheme &theme)
{
    const QColor color = audience ? notification_audience::color(*audience) : theme.textSecondary;
    const QColor wash = withOpacity(color, kIconWash);
    const QRectF circle(topLeft, QSizeF(size, size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied, not set, so dimming adds to the caller's opacity: 0.5 becomes 0.275. The badge
    // inherits it.
    painter.setOpacity(painter.opacity() * (dimmed ? kIconDimmed : 1.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(circle);
    paintVornaIcon(painter, circle, icon, size * kIconGlyph,
                   readableOn(color, composeOver(wash, ground), theme.markContrast));
    if (audience) {
        const qreal badge = size * kIconBadge;
        // At size 40 the badge is 18 wide and starts at 26, so it ends at 44, the size + 4 of
        // notificationIconExtent.
        const QPointF corner = topLeft + QPointF(size + 4 - badge, size + 4 - badge);
        paintRoleBadge(painter, corner, *audience, badge, theme);
    }
    painter.restore();
}

}  // namespace vorna
