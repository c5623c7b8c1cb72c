/*
 * Drives an endless run from 0 to 1 and stores each phase before calling onFrame, so phase() is
 * already current inside the callback.
 */
#include "flame_loop.h"

#include "igniting_flame.h"

namespace vorna {

FlameLoop::FlameLoop(std::function<void()> onFrame, QObject *parent)
    : QObject(parent)
{
    m_animation.setParent(this);  // found with the owner's children
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(IgnitingFlame::periodMs);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this, onFrame = std::move(onFrame)](const QVariant &value) {
                m_phase = value.toReal();
                onFrame();
            });
}

void FlameLoop::setRunning(bool running)
{
    if (running) {
        if (m_animation.state() != QAbstractAnimation::Running)
            m_animation.start();
        return;
    }
    m_animation.stop();
    // Set without calling onFrame, so the owner has to repaint for the still flame to appear.
    m_phase = stillPhase;
}

}  // namespace vorna
