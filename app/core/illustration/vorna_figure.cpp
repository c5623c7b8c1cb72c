/*
 * Turns arguments, time and theme into an animated figure. The timer only asks for repaints; the
 * pose is worked out anew from Clock when painting, so late frames skip ahead instead of slowing
 * the motion. Resting motion counts from m_t0 and a sequence from m_seqStart. Showing the figure
 * or changing the appearance reads the reduced-motion setting again and starts or stops the timer.
 * An overflow widget, present while there is a parent, is repainted and moved along with the
 * figure.
 */
#include "vorna_figure.h"

#include "vor_fig_keyframes.h"
#include "vorna_figure_overflow.h"
#include "vorna_figure_painter.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace vorna {

namespace {

constexpr double kFigureWidth = 40;
constexpr double kFigureHeight = 46;
// The last keyframe stays on screen a little past the end of the play.
constexpr double kFigureHoldEnd = 1.02;
constexpr double kFigureMovingLean = 5;
constexpr double kFigureBobAmplitude = 0.28;
constexpr double kFigureBobRate = 1.7;
// Past the box, every pose of every sequence and the bike paint at most 0.4 units above,
// 11.1 to the right (the trolley and a cylinder held low) and 1.9 below.
constexpr QMarginsF kFigureOverflow(1, 1, 12, 2);

VorFigPose figureCarryPose(VorFigCarry carry)
{
    switch (carry) {
    case VorFigCarry::shoulder:
        return {0, -8, -104, -26, 14, 18, 0, VorFigHold::shoulder, false};
    case VorFigCarry::trolley:
        return {0, 17, 56, 8, 48, 10, 0, VorFigHold::trolley, false};
    case VorFigCarry::down:
        return {0.6, 22, 52, 20, 42, 16, 0, VorFigHold::hands, false};
    case VorFigCarry::none:
    case VorFigCarry::bike:
        break;
    }
    return VorFigPose::rest();
}

double figureWheelAngle(double nowMs, double speed)
{
    return nowMs / 1000 * speed * 2 * std::numbers::pi;
}

}  // namespace

VorFigResolvedPose vornaFigureRestingPose(VorFigCarry carry, bool paused, bool moving, double nowMs,
                                          double speed)
{
    const VorFigPose pose = figureCarryPose(carry);
    // The walking lean is added to that of the carry pose: with a load on the shoulder it goes
    // from -8 to -3 degrees.
    if (moving && !paused)
        return {pose.copyWith(pose.lean + kFigureMovingLean), figureWheelAngle(nowMs, speed), 0};
    // The sine takes radians, so one breath lasts 2π / 1.7, about 3.7 seconds.
    const double bob = paused ? 0 : kFigureBobAmplitude * std::sin(nowMs / 1000 * kFigureBobRate);
    return {pose, std::nullopt, bob};
}

VornaBikePainter vornaBikeRidingPainter(const QColor &accent, const QColor &ink, bool paused,
                                        const QColor &load, bool moving, double nowMs, double speed)
{
    const double angle = moving && !paused ? figureWheelAngle(nowMs, speed) : 0;
    return VornaBikePainter(angle, {ink, accent, load});
}

VornaFigure::VornaFigure(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_t0(Clock::current().monotonicMs())
{
    // A play counts from here even though frames start only in showEvent, so a figure shown late
    // joins its sequence part-way or after its end.
    if (!m_args.seqKey.isNull())
        m_seqStart = m_t0;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(sizeHint());
    syncOverflow();
}

VornaFigure::~VornaFigure()
{
    // The timer's callback uses this, so it must not outlive the figure. The overflow sits in the
    // parent, not in the figure, and has to be deleted by hand; if it is already gone, the
    // QPointer is null and delete does nothing.
    stopTicker();
    delete m_overflow;
}

void VornaFigure::setArgs(Args args)
{
    // Compared before m_args is replaced. The same key or a null one leaves the start time alone,
    // even when other arguments change.
    const bool replay = !args.seqKey.isNull() && args.seqKey != m_args.seqKey;
    m_args = std::move(args);
    if (replay)
        m_seqStart = Clock::current().monotonicMs();
    setFixedSize(sizeHint());
    syncOverflow();
    refresh();
    syncTicker();
}

double VornaFigure::nowMs() const
{
    return double(Clock::current().monotonicMs() - m_t0);
}

QMargins VornaFigure::overflowMargins() const
{
    const QMarginsF margins = kFigureOverflow * m_args.scale;
    // Rounding up keeps partly covered pixels: at scale 1.5 the left margin of 1.5 becomes 2,
    // while the right one is 18.
    return QMargins(int(std::ceil(margins.left())), int(std::ceil(margins.top())),
                    int(std::ceil(margins.right())), int(std::ceil(margins.bottom())));
}

QSize VornaFigure::sizeHint() const
{
    return QSize(int(std::ceil(kFigureWidth * m_args.scale)),
                 int(std::ceil(kFigureHeight * m_args.scale)));
}

bool VornaFigure::showsBike() const
{
    // A key that is set puts the person on foot, during the play and after it.
    return m_args.carry == VorFigCarry::bike && m_args.seqKey.isNull();
}

VorFigResolvedPose VornaFigure::resolvePose() const
{
    if (m_args.seq && m_seqStart) {
        // While paused, progress stays at 1 and the last keyframe never times out. Otherwise a
        // play of 1000 ms holds its last keyframe from 1000 to 1020 ms, and then the resting pose
        // takes over.
        double progress = 1;
        if (!m_paused) {
            const double elapsed = double(Clock::current().monotonicMs() - *m_seqStart);
            // A play without a duration is over as soon as it starts.
            progress = m_args.seqMs > 0 ? elapsed / m_args.seqMs : kFigureHoldEnd;
        }
        if (progress < kFigureHoldEnd)
            return {vorFigSample(kVorFigSeqs(*m_args.seq), progress), std::nullopt, 0};
    }
    return vornaFigureRestingPose(m_args.carry, m_paused, m_args.moving, nowMs(), m_args.speed);
}

VorFigColors VornaFigure::colors() const
{
    const VornaTheme &theme = VornaTheme::of(this);
    return {m_args.color.value_or(theme.textPrimary), m_args.accentColor.value_or(theme.accent),
            m_args.loadColor.value_or(theme.surface)};
}

void VornaFigure::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFigure(painter);
}

void VornaFigure::paintFigure(QPainter &painter) const
{
    // The exact size, not the rounded one of the widget, keeps the proportions: at scale 1.25 the
    // drawing is 57.5 high in a widget of 58.
    const QSizeF size(kFigureWidth * m_args.scale, kFigureHeight * m_args.scale);
    const VorFigColors c = colors();
    if (showsBike()) {
        vornaBikeRidingPainter(c.accent, c.ink, m_paused, c.load, m_args.moving, nowMs(),
                               m_args.speed)
            .paint(painter, size);
        return;
    }
    const VorFigResolvedPose resolved = resolvePose();
    VornaFigurePainter(resolved.pose, resolved.wheelAngle, resolved.bob, c).paint(painter, size);
}

bool VornaFigure::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent()) {
        readPaused();
        refresh();
        return true;
    }
    switch (event->type()) {
    case QEvent::ParentChange:
        syncOverflow();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (m_overflow)
            m_overflow->followGeometry();
        break;
    // Qt sends these when the figure itself is shown or hidden, even inside a hidden parent, so
    // the overflow's own state follows along.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (m_overflow)
            m_overflow->setVisible(event->type() == QEvent::ShowToParent);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void VornaFigure::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    readPaused();
}

void VornaFigure::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Stopped directly, because isVisible() stays true for a minimised window and syncTicker would
    // keep the frames going.
    stopTicker();
}

void VornaFigure::readPaused()
{
    m_paused = MediaSettings::of(this).disableAnimations;
    syncTicker();
}

void VornaFigure::syncTicker()
{
    if (m_paused || !isVisible()) {
        stopTicker();
        return;
    }
    if (m_frameTimer != 0)
        return;
    m_frameTimer = Clock::current().startTimer(std::chrono::milliseconds(kFrameMs), [this] {
        // The id is cleared first; otherwise syncTicker would take the fired timer for a running
        // one and no further frame would come.
        m_frameTimer = 0;
        refresh();
        syncTicker();
    });
}

void VornaFigure::stopTicker()
{
    if (m_frameTimer == 0)
        return;
    Clock::current().cancelTimer(m_frameTimer);
    m_frameTimer = 0;
}

void VornaFigure::syncOverflow()
{
    // A figure of its own window has nothing around it to paint into.
    if (!parentWidget()) {
        // Deleting it also clears the QPointer, so the later null checks hold.
        delete m_overflow;
        return;
    }
    if (!m_overflow)
        m_overflow = new VornaFigureOverflow(this);
    m_overflow->follow(overflowMargins());
}

void VornaFigure::refresh()
{
    update();
    if (m_overflow)
        m_overflow->update();
}

}  // namespace vorna
