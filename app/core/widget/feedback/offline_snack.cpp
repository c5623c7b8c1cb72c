#include "offline_snack.h"

#include "core/widget/kit/vorna_icon.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {
constexpr int kOfflinePadding = 12;
constexpr int kOfflineIcon = 18;
constexpr int kOfflineGap = 8;
constexpr qreal kOfflineRadius = 8;
}  // namespace

OfflineSnack::OfflineSnack(QWidget *parent)
    : KitWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString OfflineSnack::text() const
{
    return AppLocalizations::of(this) ? l10n::noInternetConnection(this) : QString();
}

int OfflineSnack::heightForWidth(int width) const
{
    const QFontMetrics metrics(fontOf(smMedium(QColor())));
    const int textWidth = qMax(1, width - 2 * kOfflinePadding - kOfflineIcon - kOfflineGap);
    const QRect box = metrics.boundingRect(QRect(0, 0, textWidth, 100000),
                                           Qt::AlignHCenter | Qt::TextWordWrap, text());
    return qMax(box.height(), kOfflineIcon) + 2 * kOfflinePadding;
}

QSize OfflineSnack::sizeHint() const
{
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

QSize OfflineSnack::minimumSizeHint() const
{
    return {2 * kOfflinePadding + kOfflineIcon + kOfflineGap + 24, heightForWidth(160)};
}

bool OfflineSnack::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
        setAccessibleName(text());
        updateGeometry();
        update();
    }
    return KitWidget::event(event);
}

void OfflineSnack::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kOfflineRadius, kOfflineRadius);
    painter.fillPath(shape, colors.accentTint);

    const QString label = text();
    const QFont font = fontOf(smMedium(colors.onAccentTint));
    const QFontMetrics metrics(font);
    const int available = width() - 2 * kOfflinePadding - kOfflineIcon - kOfflineGap;
    const QRect textBox = metrics.boundingRect(QRect(0, 0, qMax(1, available), 100000),
                                               Qt::AlignHCenter | Qt::TextWordWrap, label);
    const int rowWidth = kOfflineIcon + kOfflineGap + textBox.width();
    const int left = (width() - rowWidth) / 2;
    const int top = kOfflinePadding;
    const int rowHeight = height() - 2 * kOfflinePadding;
    paintVornaIcon(painter,
                   QRectF(left, top + (rowHeight - kOfflineIcon) / 2.0, kOfflineIcon, kOfflineIcon),
                   VornaIcon{QStringLiteral("wifi_off")}, kOfflineIcon, colors.onAccentTint);
    painter.setFont(font);
    painter.setPen(colors.onAccentTint);
    painter.drawText(QRect(left + kOfflineIcon + kOfflineGap, top, textBox.width(), rowHeight),
                     Qt::AlignCenter | Qt::TextWordWrap, label);
}

}  // namespace vorna
