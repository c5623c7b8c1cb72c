#pragma once

#include <QString>

class QPainter;
class QRectF;
class QWidget;

namespace vorna {

struct VornaTheme;

// The bell's accessible name and tooltip: "Notifications, 3 unread" in the language's
// digits while count is above 0, else "Notification".
QString notificationBellSemanticsLabel(const QWidget *context, int count);

// The text of a bell's badge: the count in the language's digits.
QString notificationCountLabel(const QWidget *context, int count);
// The badge text grows with the text scale up to this much.
inline constexpr qreal kNotificationCountMaxScale = 1.3;

// The standard badge at the top right of a bell's icon box, holding text.
void paintNotificationBadge(QPainter &painter, const QRectF &iconBox, const QString &text,
                            const VornaTheme &theme, qreal textScale);

}  // namespace vorna
