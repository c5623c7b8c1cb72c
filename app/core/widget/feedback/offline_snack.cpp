/*
 * Paints the offline banner and works out how tall it must be for a given width. Layout code asks
 * for a height through sizeHint, minimumSizeHint and heightForWidth; paintEvent then measures the
 * same message again to place the icon and text. Both sides subtract the same padding, icon and
 * gap, so a change to one must be made in the other or the text gets clipped.
 */
#include "offline_snack.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

OfflineSnack::OfflineSnack(QWidget *parent)
    : KitWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString OfflineSnack::text() const
{
    // Empty while no localizations are found for this widget, so the text is looked up on each
    // call instead of being stored.
    return AppLocalizations::of(this) ? l10n::noInternetConnection(this) : QString();
}

int OfflineSnack::heightForWidth(int width) const
{
    const QFontMetrics metrics(fontOf(smMedium(QColor())));
    const int textWidth = qMax(1, width - 2 * st::offlineSnack.padding - st::offlineSnack.icon -
                                      st::offlineSnack.gap);
    // The huge height leaves wrapping limited by width alone.
    const QRect box = metrics.boundingRect(QRect(0, 0, textWidth, 100000),
                                           Qt::AlignHCenter | Qt::TextWordWrap, text());
    return qMax(box.height(), st::offlineSnack.icon) + 2 * st::offlineSnack.padding;
}

QSize OfflineSnack::sizeHint() const
{
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

QSize OfflineSnack::minimumSizeHint() const
{
    return {2 * st::offlineSnack.padding + st::offlineSnack.icon + st::offlineSnack.gap + 24,
            heightForWidth(160)};
}

bool OfflineSnack::event(QEvent *event)
{
    // Both events can change which message text() finds. The accessible name is a stored copy and
    // the wrapped height may differ, so both are refreshed along with the picture.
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
    const PageInk::Tinted colors = PageInk::tinted(theme(), PageInk::Tint::accent);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), st::offlineSnack.radius, st::offlineSnack.radius);
    painter.fillPath(shape, colors.fill);

    const QString label = text();
    const QFont font = fontOf(smMedium(colors.ink));
    const QFontMetrics metrics(font);
    const int available =
        width() - 2 * st::offlineSnack.padding - st::offlineSnack.icon - st::offlineSnack.gap;
    const QRect textBox = metrics.boundingRect(QRect(0, 0, qMax(1, available), 100000),
                                               Qt::AlignHCenter | Qt::TextWordWrap, label);
    const int rowWidth = st::offlineSnack.icon + st::offlineSnack.gap + textBox.width();
    // Icon and text are centred as one row: a width of 360 with a 200 pixel row starts it at 80.
    const int left = (width() - rowWidth) / 2;
    const int top = st::offlineSnack.padding;
    const int rowHeight = height() - 2 * st::offlineSnack.padding;
    paintVornaIcon(painter,
                   QRectF(left, top + (rowHeight - st::offlineSnack.icon) / 2.0,
                          st::offlineSnack.icon, st::offlineSnack.icon),
                   VornaIcon{QStringLiteral("wifi_off")}, st::offlineSnack.icon, colors.ink);
    painter.setFont(font);
    painter.setPen(colors.ink);
    painter.drawText(
        QRect(left + st::offlineSnack.icon + st::offlineSnack.gap, top, textBox.width(), rowHeight),
        Qt::AlignCenter | Qt::TextWordWrap, label);
}

}  // namespace vorna
