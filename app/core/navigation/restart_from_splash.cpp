/*
 * Paints a plain background until its queued call sends the root navigator to "/".
 */
#include "restart_from_splash.h"

#include "vorna_navigator.h"

#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace vorna {

RestartFromSplash::RestartFromSplash(QWidget *parent)
    : QWidget(parent)
{
    // Deferred because the navigator has not received the page yet while it is being constructed;
    // destroying the page first cancels the call.
    QTimer::singleShot(0, this, [this] {
        if (VornaNavigator *navigator = VornaNavigator::rootOf(this))
            navigator->go(QStringLiteral("/"));
    });
}

void RestartFromSplash::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).surfaceMuted);
}

}  // namespace vorna
