#pragma once

#include "notification_audience.h"
#include "notification_kind.h"

#include "core/widget/kit/vorna_icon.h"

#include <QPointF>

#include <optional>

class QPainter;

namespace vorna {

struct VornaTheme;

// A notification's icon: a circle of size filled with the audience's colour at 13 % (a
// neutral colour without audience), the icon at 0.48 × size in the full colour, and the
// audience's role badge at the bottom right. The whole takes size + 4 square from topLeft
// and is drawn at 55 % opacity when dimmed. Glyph and badge are darkened or lightened where
// the colour falls short of the theme's mark ratio on the circle over ground, or under white.
void paintNotificationIcon(QPainter &painter, QPointF topLeft, const VornaIcon &icon,
                           std::optional<NotificationAudience> audience, qreal size, bool dimmed,
                           const QColor &ground, const VornaTheme &theme);

// The side that paintNotificationIcon takes for size.
inline qreal notificationIconExtent(qreal size)
{
    return size + 4;
}

// A role badge: a circle of size in the audience's colour with a border of size / 9 in the
// surface colour, holding the audience's icon in white at 0.58 × size.
void paintRoleBadge(QPainter &painter, QPointF topLeft, NotificationAudience audience, qreal size,
                    const VornaTheme &theme);

}  // namespace vorna
