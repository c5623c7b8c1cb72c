/*
 * Fades a widget in through a temporary opacity effect, which is removed when the animation ends.
 */
#include "fade_in.h"

#include "core/bloc/media_settings.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace vorna {

void fadeIn(QWidget *widget, int ms)
{
    if (MediaSettings::of(widget).disableAnimations)
        return;
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    // The widget owns its effect and deletes the one it replaces, so a second fade ends the first
    // together with its child animation.
    widget->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", effect);
    fade->setDuration(ms);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(fade, &QPropertyAnimation::finished, widget,
                     [widget] { widget->setGraphicsEffect(nullptr); });
    fade->start();
}

}  // namespace vorna
