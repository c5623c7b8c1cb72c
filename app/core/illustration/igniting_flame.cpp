/*
 * Paints a spark that circles once per period while a flame flares up, holds and dies, all
 * computed from a single phase t between 0 and 1. The widget takes t from the clock's elapsed time
 * instead of counting frames, so a late tick costs smoothness but not speed. At most one frame
 * timer is pending: showing, painting and appearance changes ask for it through scheduleFrame,
 * which refuses while hidden or under reduced motion. Hiding and destruction cancel it.
 */
#include "igniting_flame.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/theme/vorna_colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorna {

namespace {

constexpr int kFrameMs = 16;
constexpr qreal kSparkDiameter = 0.12;
constexpr qreal kSparkGlowBlur = 0.19;
constexpr qreal kFlameWidth = 0.47;
constexpr qreal kFlameHeight = 0.59;

// Cubic Bézier with control points (0.42, 0) and (0.58, 1): solve x(s) = u, return y(s).
qreal easeInOutCubic(qreal u)
{
    // One coordinate of the curve at parameter s; the end points are 0 and 1, so the term of the
    // first one drops out.
    const auto bezier = [](qreal s, qreal p1, qreal p2) {
        const qreal r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    // Bisection works because x rises with s: too small an x moves the lower bound up, otherwise
    // the upper one comes down. The first guess is u itself, exact at 0.5. Forty halvings bound
    // the loop even if the tolerance is not met.
    qreal low = 0;
    qreal high = 1;
    qreal s = u;
    for (int i = 0; i < 40; ++i) {
        const qreal x = bezier(s, 0.42, 0.58);
        if (std::abs(x - u) < 1e-9)
            break;
        (x < u ? low : high) = s;
        s = (low + high) / 2;
    }
    return bezier(s, 0, 1);
}

// The drop in its 14 × 18 grid; the same path in every frame.
const QPainterPath &flameUnitPath()
{
    static const QPainterPath path = [] {
        QPainterPath drop;
        // The drop spans y 1 to 11 of the 18 high grid, so its lower part stays empty and the
        // gradient in paintFlame shows only from about 0.39 to 0.94.
        drop.moveTo(7, 1);
        drop.cubicTo(10, 5, 10, 9, 7, 11);
        drop.cubicTo(4, 9, 4, 5, 7, 1);
        drop.closeSubpath();
        return drop;
    }();
    return path;
}

}  // namespace

IgnitingFlame::IgnitingFlame(qreal size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(std::move(color))
    , m_startMs(Clock::current().monotonicMs())
{
    // Rounded up so that a fractional size fits: 22.5 gives a widget of 23, while the frame is
    // still painted in 22.5.
    const int side = int(std::ceil(m_size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

IgnitingFlame::~IgnitingFlame()
{
    // A pending timer's callback holds this, so it must not outlive the widget.
    stopFrames();
}

void IgnitingFlame::setColor(std::optional<QColor> color)
{
    if (color == m_color)
        return;
    m_color = std::move(color);
    update();
}

bool IgnitingFlame::motionReduced() const
{
    return MediaSettings::of(this).disableAnimations;
}

qreal IgnitingFlame::progress() const
{
    // Half way lies in the stage where the flame is fully opaque and slightly above full scale.
    if (motionReduced())
        return 0.5;
    const qint64 elapsed = Clock::current().monotonicMs() - m_startMs;
    // The second remainder keeps the phase from going negative if the clock reads earlier than the
    // start: with a period of 1000, -250 becomes 750.
    const qint64 phase = ((elapsed % periodMs) + periodMs) % periodMs;
    return qreal(phase) / periodMs;
}

qreal IgnitingFlame::ease(qreal u, qreal from, qreal to)
{
    return from + (to - from) * easeInOutCubic(std::clamp<qreal>(u, 0, 1));
}

// Neighbouring stages share their end values, so the scale never jumps: 0.3, up to 1, slowly to
// 1.05, back to 0.3. At t = 0.24 the rise is half done and gives 0.65.
qreal IgnitingFlame::igniteScale(qreal t)
{
    if (t < 0.18)
        return 0.3;
    if (t < 0.3)
        return ease((t - 0.18) / 0.12, 0.3, 1);
    if (t < 0.7)
        return ease((t - 0.3) / 0.4, 1, 1.05);
    if (t < 0.92)
        return ease((t - 0.7) / 0.22, 1.05, 0.3);
    return 0.3;
}

// Uses the same breakpoints as igniteScale and must keep them, so that the flame is unseen while
// it rests at its smallest. At t = 0.81 the fade is half done and gives 0.5.
qreal IgnitingFlame::igniteOpacity(qreal t)
{
    if (t < 0.18)
        return 0;
    if (t < 0.3)
        return ease((t - 0.18) / 0.12, 0, 1);
    if (t < 0.7)
        return 1;
    if (t < 0.92)
        return ease((t - 0.7) / 0.22, 1, 0);
    return 0;
}

void IgnitingFlame::paintFlame(QPainter &painter, const QRectF &box,
                               const std::optional<QColor> &color)
{
    painter.save();
    painter.translate(box.topLeft());
    // Each axis is scaled on its own, so the grid fills the box whatever its proportions.
    painter.scale(box.width() / 14, box.height() / 18);
    painter.setPen(Qt::NoPen);
    if (color) {
        painter.setBrush(*color);
    } else {
        // Bottom centre to top centre of the painting, clamped beyond the ends.
        QLinearGradient gradient(7, 18, 7, 0);
        gradient.setColorAt(0, VornaColors::flameDeepGold);
        gradient.setColorAt(0.6, VornaColors::flameGold);
        gradient.setColorAt(1, VornaColors::sparkCream);
        painter.setBrush(gradient);
    }
    painter.drawPath(flameUnitPath());
    painter.restore();
}

void IgnitingFlame::paintFrame(QPainter &painter, const QRectF &box, qreal t,
                               const std::optional<QColor> &color)
{
    const qreal side = std::min(box.width(), box.height());
    const QPointF centre = box.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The spark: the whole square turned by 2π·t, the disc at its top centre.
    {
        painter.save();
        painter.translate(centre);
        painter.rotate(360 * t);
        const qreal radius = kSparkDiameter * side / 2;
        // The disc touches the top edge of the square: with a side of 100 its radius is 6 and its
        // centre lies 44 above the middle. A quarter of the period later it is at the right.
        const QPointF spark(0, -side / 2 + radius);
        painter.setPen(Qt::NoPen);
        if (!color) {
            // For a side of 100 the halo reaches 6 + 19 = 25 from the spark's centre, and the
            // middle stop at 6 / 25 = 0.24 falls on the disc's edge. A flame of one given colour
            // has no halo.
            const qreal glow = radius + kSparkGlowBlur * side;
            QRadialGradient halo(spark, glow);
            const QColor cream = VornaColors::sparkCream;
            halo.setColorAt(0, withOpacity(cream, 0.9));
            halo.setColorAt(radius / glow, withOpacity(cream, 0.6));
            halo.setColorAt(1, withOpacity(cream, 0));
            painter.setBrush(halo);
            painter.drawEllipse(spark, glow, glow);
        }
        painter.setBrush(color.value_or(VornaColors::sparkCream));
        painter.drawEllipse(spark, radius, radius);
        painter.restore();
    }

    // The flame, scaled about its centre and faded.
    const qreal opacity = igniteOpacity(t);
    if (opacity > 0) {
        const qreal scale = igniteScale(t);
        const QSizeF flame(kFlameWidth * side * scale, kFlameHeight * side * scale);
        // Multiplied, not set, so that a fade the caller already put on the painter still counts.
        painter.setOpacity(painter.opacity() * opacity);
        paintFlame(painter, QRectF(centre - QPointF(flame.width() / 2, flame.height() / 2), flame),
                   color);
    }
    painter.restore();
}

QSize IgnitingFlame::sizeHint() const
{
    return size();
}

void IgnitingFlame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFrame(painter, QRectF(0, 0, m_size, m_size), progress(), m_color);
    // Motion allowed again after a pause for reduced motion: tick once more.
    scheduleFrame();
}

bool IgnitingFlame::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent()) {
        // Reduced motion may have changed: stand still, or tick again.
        if (motionReduced())
            stopFrames();
        // Needed even when motion stops, to replace the last moving frame with the still one.
        update();
        scheduleFrame();
        return true;
    }
    return QWidget::event(event);
}

void IgnitingFlame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scheduleFrame();
}

void IgnitingFlame::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stopFrames();
}

void IgnitingFlame::scheduleFrame()
{
    // A non-zero id means a frame is already pending; without this check every paint would add
    // another chain of timers.
    if (m_frameTimer != 0 || motionReduced() || !isVisible())
        return;
    m_frameTimer = Clock::current().startTimer(std::chrono::milliseconds(kFrameMs), [this] {
        // Cleared before scheduleFrame, which would otherwise take the fired timer for a pending
        // one and end the animation.
        m_frameTimer = 0;
        update();
        scheduleFrame();
    });
}

void IgnitingFlame::stopFrames()
{
    if (m_frameTimer == 0)
        return;
    Clock::current().cancelTimer(m_frameTimer);
    m_frameTimer = 0;
}

}  // namespace vorna
