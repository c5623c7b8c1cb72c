#pragma once

#include <QObject>
#include <QVariantAnimation>

#include <functional>

namespace vorna {

// The phase of an igniting flame that loops while it runs (see IgnitingFlame); stopped, the
// flame stands still at its full height.
class FlameLoop final : public QObject
{
    Q_OBJECT

public:
    // onFrame runs on every new phase of a running loop.
    FlameLoop(std::function<void()> onFrame, QObject *parent);

    void setRunning(bool running);
    qreal phase() const { return m_phase; }

private:
    QVariantAnimation m_animation;
    qreal m_phase = stillPhase;

    static constexpr qreal stillPhase = 0.5;
};

}  // namespace vorna
