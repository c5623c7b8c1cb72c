#include "notification_bell_button.h"

#include "noticount_cubit.h"
#include "notification_bell_label.h"

#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/kit/vorna_icon.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kBellButtonSide = 48;
constexpr qreal kBellButtonIcon = 24;

QCoro::Task<void> openInboxThenCount(QPointer<VornaNavigator> navigator, NoticountCubit &counts)
{
    const Owner navigatorOwner(navigator.data());
    const Owner countsOwner = counts.owner();
    co_await navigatorOwner.call(navigator->push(kNotificationRoute));
    if (countsOwner.alive())
        co_await countsOwner.call(counts.getUnreadNotiCount());
}

}  // namespace

void openNotificationInbox(QWidget *context, NoticountCubit &counts)
{
    // A bell outside every page (the wide window's top bar) opens the inbox on the root
    // navigator.
    QPointer<VornaNavigator> navigator = VornaNavigator::of(context);
    if (!navigator)
        navigator = appNavigator().currentState<VornaNavigator>();
    if (navigator)
        launch(openInboxThenCount(navigator, counts));
}

NotificationBellButton::NotificationBellButton(QWidget *parent)
    : KitPressable({}, parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap([this] { openNotificationInbox(this, *m_cubit); });
    bind(parent);
    if (SessionScope *session = ProviderScope::find<SessionScope>(parent)) {
        m_session = session->listenEnded([this](const int &) {
            bind(this);
            update();
        });
    }
}

void NotificationBellButton::bind(QWidget *context)
{
    m_cubit = &read<NoticountCubit>(context);
    m_subscription = m_cubit->listen([this](const NoticountState &) {
        readTexts();
        update();
    });
    readTexts();
}

int NotificationBellButton::count() const
{
    return m_cubit->state().count();
}

QSize NotificationBellButton::sizeHint() const
{
    const int side = qCeil(kBellButtonSide * qMax<qreal>(1, textScale() * 0.75));
    return {side, side};
}

void NotificationBellButton::readTexts()
{
    const QString label = notificationBellSemanticsLabel(this, count());
    setToolTip(label);
    setAccessibleName(label);
}

void NotificationBellButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitPressable::changeEvent(event);
}

void NotificationBellButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal iconSize = kBellButtonIcon * qMax<qreal>(1, textScale() * 0.75);
    const QRectF box = QRectF(rect());
    paintVornaIcon(painter, box, VornaIcon{QStringLiteral("notifications"), true}, iconSize,
                   theme().accent);
    if (count() > 0) {
        const QRectF iconBox(box.center().x() - iconSize / 2, box.center().y() - iconSize / 2,
                             iconSize, iconSize);
        paintNotificationBadge(painter, iconBox, notificationCountLabel(this, count()), theme(),
                               textScale());
    }
    paintFocusRing(painter, box.adjusted(4, 4, -4, -4), height() / 2.0 - 4, theme().accent);
}

}  // namespace vorna
