/*
 * Folds a widget by animating its maximum height. m_open holds the wanted state, and the end of
 * the animation turns it into plain visibility.
 */
#include "height_fold.h"

#include "core/bloc/media_settings.h"

#include <QWidget>

namespace vorna {

HeightFold::HeightFold(QWidget *target, bool open, int ms)
    : QObject(target)
    , m_target(target)
    , m_open(open)
{
    m_target->setVisible(open);
    m_animation.setDuration(ms);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &height) { m_target->setMaximumHeight(height.toInt()); });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        m_target->setVisible(m_open);
        // Without lifting the limit the widget would stay capped at the last animated height,
        // which is 0 after closing.
        m_target->setMaximumHeight(QWIDGETSIZE_MAX);
    });
}

void HeightFold::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_animation.stop();
    const QWidget *parent = m_target->parentWidget();
    if (MediaSettings::of(m_target).disableAnimations || !parent || !parent->isVisible()) {
        m_target->setVisible(open);
        m_target->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // A change of direction midway continues from the height reached: a widget of 56 caught at 20
    // while closing reopens from 20 to 56.
    const int from = m_target->isVisible() ? m_target->height() : 0;
    const int full = m_target->sizeHint().height();
    m_target->setMaximumHeight(from);
    m_target->show();
    m_animation.setStartValue(from);
    m_animation.setEndValue(open ? full : 0);
    m_animation.start();
}

}  // namespace vorna
