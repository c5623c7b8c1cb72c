/*
 * Holds the flag, its animated progress and the input handling that the chip and the switch share.
 * A tap or key press leaves m_value alone and passes the opposite flag to the callback; the look
 * changes once the owner calls setValue().
 */
#include "kit_toggle.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vorna {

QEasingCurve standardEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment({0.2, 0}, {0, 1}, {1, 1});
    return curve;
}

KitToggle::KitToggle(bool value, OnChanged onChanged, int durationMs, QEasingCurve curve,
                     QWidget *parent)
    : KitWidget(parent)
    , m_value(value)
    , m_progress(value ? 1 : 0)
    , m_onChanged(std::move(onChanged))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(curve);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        update();
    });
}

void KitToggle::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    const qreal target = value ? 1 : 0;
    // The running animation must stop before its end points change. The new one starts from the
    // current progress, so a reversal halfway does not jump.
    m_animation.stop();
    // A hidden control goes straight to its target, as there is nobody to see the motion.
    if (reducedMotion() || !isVisible()) {
        m_progress = target;
        update();
    } else {
        m_animation.setStartValue(m_progress);
        m_animation.setEndValue(target);
        m_animation.start();
    }
    announceCheckedChange();
}

void KitToggle::tap()
{
    if (acceptsTaps() && m_onChanged)
        m_onChanged(!m_value);
}

void KitToggle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void KitToggle::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
        tap();
        // The key counts as handled even when tap() reports nothing.
        return;
    }
    KitWidget::keyPressEvent(event);
}

}  // namespace vorna
