#pragma once

#include "core/utils/clock.h"
#include "core/widget/kit/kit_widget.h"

#include <QColor>
#include <QPointF>
#include <QRandomGenerator>
#include <QSizeF>

#include <optional>
#include <vector>

namespace vorna {

// How a burst emits and moves its pieces. Forces are in logical pixels per frame of 60 Hz.
struct ConfettiSettings final
{
    int particlesPerEmission = 30;
    // The chance, each frame while the burst plays, that another emission leaves.
    qreal emissionFrequency = 0.05;
    qreal minBlastForce = 20;
    qreal maxBlastForce = 40;
    qreal gravity = 0.2;
    // The share of its speed a piece loses each frame.
    qreal particleDrag = 0.05;
    QSizeF minimumSize{20, 10};
    QSizeF maximumSize{30, 15};
    std::vector<QColor> colors{};
    int durationMs = 2000;
};

// A one-shot confetti burst over the whole of its parent, from the parent's centre in all
// directions: it emits for the duration, then lets the pieces fall out of view. It takes no
// input. Under reduced motion it plays nothing.
class ConfettiBurst final : public KitWidget
{
    Q_OBJECT

public:
    explicit ConfettiBurst(ConfettiSettings settings, QWidget *parent);
    ~ConfettiBurst() override;

    // Starts the burst again from its first emission.
    void play();
    void stop();
    bool isPlaying() const { return m_timer.has_value(); }
    bool isEmitting() const;
    int particleCount() const { return int(m_particles.size()); }
    const ConfettiSettings &settings() const { return m_settings; }
    // The same pieces every time, for tests and pictures.
    void setSeed(quint32 seed) { m_random.seed(seed); }
    // One frame of motion, as the frame timer runs it.
    void advance();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Particle
    {
        QPointF position;
        QPointF velocity;
        QSizeF size;
        QColor color;
        qreal angle = 0;
        qreal spin = 0;
        qreal flip = 0;
    };

    void emitParticles();
    void scheduleFrame();
    qreal between(qreal low, qreal high);

    ConfettiSettings m_settings;
    std::vector<Particle> m_particles;
    std::optional<Clock::TimerId> m_timer;
    qint64 m_startedMs = 0;
    QRandomGenerator m_random;
};

}  // namespace vorna
