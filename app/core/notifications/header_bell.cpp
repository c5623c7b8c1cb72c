#include "header_bell.h"

#include "noticount_cubit.h"
#include "notification_bell_label.h"

#include "core/bloc/provider.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/vorna_icon.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kHeaderBellIcon = 24;
constexpr qreal kHeaderBellPadding = 12;

}  // namespace

HeaderBell::HeaderBell(Args args, QWidget *parent)
    : KitPressable(std::move(args.onTap), parent)
    , m_cubit(read<NoticountCubit>(parent))
    , m_background(args.background)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_subscription = m_cubit.listen([this](const NoticountState &) {
        readTexts();
        update();
    });
    readTexts();
}

int HeaderBell::count() const
{
    return m_cubit.state().count();
}

QSize HeaderBell::sizeHint() const
{
    const int side =
        qCeil(kHeaderBellIcon * qMax<qreal>(1, textScale() * 0.75) + 2 * kHeaderBellPadding);
    return {side, side};
}

void HeaderBell::readTexts()
{
    const QString label = notificationBellSemanticsLabel(this, count());
    setAccessibleName(label);
    setToolTip(label);
}

void HeaderBell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitPressable::changeEvent(event);
}

void HeaderBell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    if (m_background) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*m_background);
        painter.drawEllipse(box);
    }
    const qreal iconSize = kHeaderBellIcon * qMax<qreal>(1, textScale() * 0.75);
    paintVornaIcon(painter, box, VornaIcon{QStringLiteral("notifications")}, iconSize,
                   VornaColors::white);
    if (count() > 0) {
        const QRectF iconBox(box.center().x() - iconSize / 2, box.center().y() - iconSize / 2,
                             iconSize, iconSize);
        paintNotificationBadge(painter, iconBox, notificationCountLabel(this, count()), theme(),
                               textScale());
    }
    paintFocusRing(painter, box.adjusted(2, 2, -2, -2), box.height() / 2, VornaColors::white);
}

}  // namespace vorna
