/*
 * Draws a bell button with an unread badge and hides it while the counter shell shows its own
 * chrome. The cubit drives the count and the spoken label; tab changes, window resizes and a new
 * parent drive the visibility. Since the window can change with the parent, the event filter moves
 * along with it.
 */
#include "header_bell.h"

#include "noticount_cubit.h"
#include "notification_bell_label.h"

#include "core/bloc/provider.h"
#include "core/navigation/counter_shell.h"
#include "core/navigation/nav_bottom.h"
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
    // The label contains the count, so the texts are read again before the repaint.
    m_subscription = m_cubit.listen([this](const NoticountState &) {
        readTexts();
        update();
    });
    m_tabSubscription = NavBottom::activeTab().listen([this](const auto &) { followFrame(); });
    readTexts();
    watchWindow();
    followFrame();
}

void HeaderBell::watchWindow()
{
    QWidget *top = window();
    // Reparenting within the same window needs no change of filter.
    if (top == m_watchedWindow)
        return;
    // Taken off the former window, so its resizes no longer reach this bell.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    m_watchedWindow->installEventFilter(this);
}

void HeaderBell::followFrame()
{
    const bool framed = CounterShell::showsChrome(this);
    // Resizes arrive in quick succession; visibility is touched only when the answer changes.
    if (framed == m_framed)
        return;
    m_framed = framed;
    setVisible(!framed);
}

bool HeaderBell::eventFilter(QObject *watched, QEvent *event)
{
    // The window's width decides whether the counter shell shows its chrome.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        followFrame();
    return KitPressable::eventFilter(watched, event);
}

int HeaderBell::count() const
{
    return m_cubit.state().count();
}

QSize HeaderBell::sizeHint() const
{
    // The icon grows at three quarters of the text scale and never shrinks below 24. Scale 1 gives
    // 24 + 24 = 48, scale 2 gives 36 + 24 = 60.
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
    if (event->type() == QEvent::ParentChange) {
        // The new window must be watched first, so later resizes are seen; followFrame() then
        // settles the visibility for the new place.
        watchWindow();
        followFrame();
    }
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
    // Same formula as in sizeHint(); the two must change together or the icon no longer fits its
    // padding.
    const qreal iconSize = kHeaderBellIcon * qMax<qreal>(1, textScale() * 0.75);
    paintVornaIcon(painter, box, VornaIcon{QStringLiteral("notifications")}, iconSize,
                   VornaColors::white);
    if (count() > 0) {
        // The badge is placed against the icon's square in the middle, not the padded button. At 0
        // no badge is drawn.
        const QRectF iconBox(box.center().x() - iconSize / 2, box.center().y() - iconSize / 2,
                             iconSize, iconSize);
        paintNotificationBadge(painter, iconBox, notificationCountLabel(this, count()), theme(),
                               textScale());
    }
    paintFocusRing(painter, box.adjusted(2, 2, -2, -2), box.height() / 2, VornaColors::white);
}

}  // namespace vorna
