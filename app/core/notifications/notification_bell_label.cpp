#include "notification_bell_label.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kBellBadgeHeight = 16;
constexpr qreal kBellBadgeText = 10;
constexpr qreal kBellBadgePadding = 4;

}  // namespace

QString notificationBellSemanticsLabel(const QWidget *context, int count)
{
    if (count > 0)
        return l10n::notificationBellLabel(context, formatNumberBasedOnLocale(context, count));
    return l10n::notification(context);
}

QString notificationCountLabel(const QWidget *context, int count)
{
    return formatNumberBasedOnLocale(context, count);
}

void paintNotificationBadge(QPainter &painter, const QRectF &iconBox, const QString &text,
                            const VornaTheme &theme, qreal textScale)
{
    const qreal scale = qMin<qreal>(textScale, kNotificationCountMaxScale);
    TextStyle style{.family = QString::fromLatin1(kTextFamily),
                    .size = kBellBadgeText,
                    .weight = 700,
                    .height = 1.2,
                    .color = VornaColors::white};
    const QFont font = style.font(scale);
    const qreal height = kBellBadgeHeight * scale;
    const qreal width =
        qMax(height, QFontMetricsF(font).horizontalAdvance(text) + 2 * kBellBadgePadding * scale);
    const QRectF badge(iconBox.center().x() + iconBox.width() * 0.1, iconBox.top() - height * 0.25,
                       width, height);
    painter.save();
    // A ring of the surface colour sets the badge off any header it sits on.
    painter.setPen(QPen(theme.surface, 1.5));
    painter.setBrush(theme.dangerSolid);
    painter.drawRoundedRect(badge, height / 2, height / 2);
    painter.setFont(font);
    painter.setPen(VornaColors::white);
    painter.drawText(badge, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace vorna
