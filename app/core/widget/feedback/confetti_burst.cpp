/*
 * Simulates and paints confetti over its parent with a chain of frame timers. play() resets the
 * state, sends the first emission and schedules a frame; each frame calls advance(), which moves
 * the pieces and drops those out of view, and paintEvent() draws what is left. m_timer holds the
 * pending frame, so it doubles as the playing flag.
 */
#include "confetti_burst.h"

#include <QEvent>
#include <QPainter>

#include <chrono>
#include <cmath>
#include <numbers>

namespace vorna {

namespace {

constexpr std::chrono::milliseconds kConfettiFrame{16};
// Pieces that fall this far below the window are gone.
constexpr qreal kConfettiMargin = 40;

}  // namespace

ConfettiBurst::ConfettiBurst(ConfettiSettings settings, QWidget *parent)
    : KitWidget(parent)
    , m_settings(std::move(settings))
    , m_random(QRandomGenerator::securelySeeded())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessiblePart(true);
    if (parent) {
        // The burst is sized by hand, so it has to watch the parent for resizes.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    raise();
}

ConfettiBurst::~ConfettiBurst()
{
    stop();
}

void ConfettiBurst::play()
{
    if (reducedMotion())
        return;
    // The old frame timer has to go first, or two chains of frames would run and move the pieces
    // twice as fast.
    stop();
    m_particles.clear();
    m_startedMs = Clock::current().monotonicMs();
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
    show();
    emitParticles();
    scheduleFrame();
}

// Cancels the pending frame only; the pieces stay in m_particles.
void ConfettiBurst::stop()
{
    if (m_timer)
        Clock::current().cancelTimer(*m_timer);
    m_timer.reset();
}

bool ConfettiBurst::isEmitting() const
{
    return isPlaying() &&
           Clock::current().monotonicMs() - m_startedMs < qint64(m_settings.durationMs);
}

void ConfettiBurst::scheduleFrame()
{
    m_timer = Clock::current().startTimer(kConfettiFrame, [this] {
        m_timer.reset();
        advance();
        if (isEmitting() || !m_particles.empty())
            scheduleFrame();
        else
            m_startedMs = 0;
    });
}

qreal ConfettiBurst::between(qreal low, qreal high)
{
    return low + (high - low) * m_random.generateDouble();
}

void ConfettiBurst::emitParticles()
{
    // Without colours there is nothing to pick from, and the index below would be out of range.
    if (m_settings.colors.empty())
        return;
    const QPointF source(width() / 2.0, height() / 2.0);
    for (int index = 0; index < m_settings.particlesPerEmission; ++index) {
        const qreal direction = between(0, 2 * std::numbers::pi);
        const qreal force = between(m_settings.minBlastForce, m_settings.maxBlastForce);
        // One factor for both sides keeps the proportions: 0.5 between 20 x 10 and 30 x 15 gives
        // 25 x 12.5.
        const qreal grow = m_random.generateDouble();
        Particle particle{.position = source,
                          .velocity = QPointF(std::cos(direction), std::sin(direction)) * force,
                          .size = m_settings.minimumSize +
                                  (m_settings.maximumSize - m_settings.minimumSize) * grow,
                          .color =
                              m_settings.colors[m_random.bounded(int(m_settings.colors.size()))],
                          .angle = between(0, 360),
                          .spin = between(-12, 12),
                          .flip = between(0, 2 * std::numbers::pi)};
        m_particles.push_back(particle);
    }
}

void ConfettiBurst::advance()
{
    const bool emitting = Clock::current().monotonicMs() - m_startedMs < m_settings.durationMs;
    // At the default 5 % a frame, the roughly 125 frames of 2 seconds bring about six more
    // emissions after the first.
    if (emitting && m_random.generateDouble() < m_settings.emissionFrequency)
        emitParticles();
    const qreal keep = 1 - m_settings.particleDrag;
    for (Particle &particle : m_particles) {
        // By default a piece keeps 95 % of its speed and then gains 1 px per frame downwards, so
        // its fall levels off near 20 px per frame (20 * 0.95 + 1 = 20).
        particle.velocity *= keep;
        particle.velocity.ry() += m_settings.gravity * 5;
        particle.position += particle.velocity;
        particle.angle += particle.spin;
        // In radians: a full turn takes about 31 frames.
        particle.flip += 0.2;
    }
    // Two heights are left above, since a piece thrown up falls back into view. Below, 40 px are
    // enough, as a falling piece does not come up again.
    const QRectF view = QRectF(rect()).adjusted(-kConfettiMargin * 4, -height() * 2,
                                                kConfettiMargin * 4, kConfettiMargin);
    std::erase_if(m_particles,
                  [&view](const Particle &particle) { return !view.contains(particle.position); });
    update();
}

bool ConfettiBurst::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return KitWidget::eventFilter(watched, event);
}

void ConfettiBurst::paintEvent(QPaintEvent *)
{
    if (m_particles.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Particle &particle : m_particles) {
        painter.save();
        painter.translate(particle.position);
        painter.rotate(particle.angle);
        // The piece turns over as it falls.
        painter.scale(1, std::cos(particle.flip));
        painter.setBrush(particle.color);
        const QSizeF size = particle.size;
        painter.drawRect(
            QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()));
        painter.restore();
    }
}

}  // namespace vorna
