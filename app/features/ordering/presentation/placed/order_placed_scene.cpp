/*
 * Plays a timed scene in which every position, scale and opacity is computed from the elapsed time
 * and the widget's size. frameAt holds that whole timeline and keeps no state; placeFigures uses
 * it to pose the two figures, and paintEvent uses it to draw them and the other pieces. The first
 * show starts the clock, and tick then re-arms a timer until the duration is over. With reduced
 * motion the figures are not created, and a null m_first turns the other methods into no-ops.
 */
#include "order_placed_scene.h"

#include "core/bloc/media_settings.h"
#include "core/frame/svg_builder.h"
#include "core/illustration/cylinder_glyph.h"
#include "core/illustration/vorna_figure.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

// Divides the package size to give the glyph's scale: size 30 gives 30 / 18.4, about 1.63.
constexpr double kGlyphHeight = 18.4;

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// p(a, d): how far t is through the span that starts at a and lasts d.
double progressOf(double t, double start, double duration)
{
    // Yields 0 before the start and 1 after the end: for start 600 and duration 420, t = 810 gives
    // 0.5. The duration must not be zero.
    return clamp01((t - start) / duration);
}

double lerp(double from, double to, double x)
{
    return from + (to - from) * x;
}

QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) implicitly and has to end at (1, 1) to be a valid easing.
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

double easeIn(double x)
{
    static const QEasingCurve curve = bezier(0.42, 0, 1, 1);
    return curve.valueForProgress(x);
}

double easeOut(double x)
{
    static const QEasingCurve curve = bezier(0, 0, 0.58, 1);
    return curve.valueForProgress(x);
}

double easeOutCubic(double x)
{
    static const QEasingCurve curve = bezier(0.215, 0.61, 0.355, 1);
    return curve.valueForProgress(x);
}

// Runs past 1 and swings back around it before it settles, so callers that need a 0 to 1 range
// must clamp the result.
double elasticOut(double x)
{
    static const QEasingCurve curve = [] {
        QEasingCurve elastic(QEasingCurve::OutElastic);
        elastic.setPeriod(0.4);
        elastic.setAmplitude(1);
        return elastic;
    }();
    return curve.valueForProgress(x);
}

// The colours of the scene on the page's brand colour.
struct SceneColors
{
    QColor outline;
    QColor fill;
    QColor ground;
};

SceneColors sceneColors(const VornaTheme &theme)
{
    return {Qt::white, readableOn(theme.accent, theme.primary, theme.markContrast), theme.primary};
}

}  // namespace

// The time spans include their start and exclude their end, so at t = 2140 the package passes from
// wrapped to inFlight, and at 2520 to landed, with no frame that shows two of them or none. The
// last movement starts at 4400 and lasts 2400, which ends at kDurationMs, 6800; a change to one
// time has to be carried through the others.
OrderPlacedScene::Frame OrderPlacedScene::frameAt(double t, double width, double height)
{
    const double w = width;
    Frame frame;
    const double ground = 0.82 * height;
    frame.groundY = ground;

    frame.first.scale = 1.05;
    // Slides in from 120 pixels to the left: at width 400 the x goes from 112 - 120 = -8 to 112 at
    // 900 ms. Wrapping starts at 600, while the figure is still on its way.
    frame.first.topLeft = {0.28 * w - 120 * (1 - easeOutCubic(progressOf(t, 0, 900))), ground - 46};
    frame.first.moving = t < 900;
    if (t >= 600 && t < 1700) {
        frame.first.seq = VorFigSeq::wrap;
        frame.first.seqMs = 1300;
    } else if (t >= 1700) {
        frame.first.seq = VorFigSeq::throwSeq;
        frame.first.seqMs = 900;
    }

    if (t >= 600 && t < 2140) {
        Package wrapped{.topLeft = {0.28 * w + 34, ground - 42}, .size = 30, .taped = t >= 1200};
        const double grow = progressOf(t, 600, 420);
        // Grows from 0.72 towards 0.72 + 0.33 = 1.05 and is set to 1 from 1020 ms on, so it swells
        // slightly before it settles.
        wrapped.scale = grow < 1 ? 0.72 + 0.33 * easeOut(grow) : 1;
        // The wind-up of the throw: over the last 440 ms the package tilts back to -15 degrees and
        // shifts up and left.
        const double q = progressOf(t, 1700, 440);
        wrapped.rotation = -15 * q;
        wrapped.offset = {-16 * q, -10 * q};
        frame.wrapped = wrapped;
    }
    if (t >= 2140 && t < 2520) {
        // Position follows the eased e, while scale and rotation follow the linear k. Halfway, at
        // 2330 ms, the scale is 0.775 and the rotation 188 degrees; the full 408 degrees are a
        // little more than one turn.
        const double k = progressOf(t, 2140, 380);
        const double e = easeIn(k);
        frame.inFlight = Package{
            .topLeft = {lerp(0.28 * w + 34, 0.42 * w, e), lerp(ground - 42, ground - 20, e)},
            .size = 30,
            .taped = true,
            .scale = lerp(1, 0.55, k),
            .rotation = lerp(-16, 392, k)};
    }
    if (t >= 2520 && t < 3800) {
        // h reaches 1 at 3020 ms, so the puff is fully transparent from then until it is dropped
        // at 3800. At h = 0.5 the scale is 1.05 and the opacity 0.21.
        const double h = progressOf(t, 2520, 500);
        frame.puff = Puff{.topLeft = {0.42 * w - 4, ground - 22},
                          .scale = 0.3 + 1.5 * h,
                          .opacity = 0.42 * (1 - h)};
    }
    if (t >= 2520 && t < 3500) {
        // Measures how far the elastic curve is below 1. It is 1 at landing and 0 at the end, so
        // the scale goes from 1 to 0.85 with small rebounds; where the curve overshoots 1 the
        // clamp holds it at 0.
        const double bounce =
            std::clamp(1 - std::abs(elasticOut(progressOf(t, 2520, 260))), 0.0, 1.0);
        // A box of size 26 is 1.3 * 26 = 33.8 high, so before scaling its lower edge lies on the
        // ground line.
        frame.landed = Package{.topLeft = {0.42 * w - 10, ground - 33.8},
                               .size = 26,
                               .taped = true,
                               .scale = 0.85 + 0.15 * bounce};
    }
    if (t >= 2900) {
        Figure second{.scale = 0.95};
        const double m = progressOf(t, 2900, 700);
        // Walks in, stands from 3600 to 4400 ms, then leaves past the right edge. At width 400 the
        // x goes 40, 124, 460; both branches give 124 at 4400, so there is no jump.
        const double left = t < 4400
                                ? lerp(0.1 * w, 0.42 * w - 44, easeOutCubic(m))
                                : lerp(0.42 * w - 44, 1.15 * w, easeIn(progressOf(t, 4400, 2400)));
        second.topLeft = {left, ground - 44};
        second.moving = m < 1 || t >= 4400;
        // Matches the end of landed at 3500: the package is no longer painted separately once the
        // pickup sequence begins.
        if (t >= 3500) {
            second.seq = VorFigSeq::pickup;
            second.seqMs = 900;
        }
        if (t >= 4400)
            second.carry = VorFigCarry::shoulder;
        frame.second = second;
    }
    return frame;
}

OrderPlacedScene::OrderPlacedScene(int height, QWidget *parent)
    : QWidget(parent)
    , m_height(height)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumHeight(height);
}

OrderPlacedScene::~OrderPlacedScene()
{
    // The timer's callback captures this, so a pending one must not outlive the widget.
    if (m_timer)
        Clock::current().cancelTimer(m_timer);
}

QSize OrderPlacedScene::sizeHint() const
{
    return {320, m_height};
}

void OrderPlacedScene::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows do not replay the scene, and the motion setting is read on the first show alone.
    if (m_started)
        return;
    m_started = true;
    m_reduceMotion = MediaSettings::of(this).disableAnimations;
    if (m_reduceMotion) {
        m_still = new SvgBuilder(QStringLiteral("asset/svg/success.svg"), m_height);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_still, 0, Qt::AlignCenter);
        return;
    }
    start();
}

void OrderPlacedScene::start()
{
    const SceneColors colors = sceneColors(VornaTheme::of(this));
    const VornaFigure::Args args{
        .color = colors.outline, .accentColor = colors.fill, .loadColor = colors.ground};
    // The figures are drawn by the scene, between its other pieces, in their order.
    m_first = new VornaFigure(args, this);
    m_second = new VornaFigure(args, this);
    // Hidden children are not painted by Qt; paintEvent draws them itself, so a visible one would
    // appear twice.
    m_first->hide();
    m_second->hide();
    // Has to be set before placeFigures, which measures the elapsed time from it.
    m_startMs = Clock::current().monotonicMs();
    placeFigures();
    m_timer = Clock::current().startTimer(std::chrono::milliseconds(kFrameMs), [this] { tick(); });
}

double OrderPlacedScene::elapsedMs() const
{
    if (!m_first)
        return 0;
    // The cap makes repaints and resizes after the end show the last frame.
    return std::min<double>(kDurationMs, double(Clock::current().monotonicMs() - m_startMs));
}

void OrderPlacedScene::tick()
{
    // The timer that called this has fired, so its id is cleared; it stays 0 after the last frame,
    // which isRunning reports as stopped.
    m_timer = 0;
    placeFigures();
    update();
    if (elapsedMs() < kDurationMs)
        m_timer =
            Clock::current().startTimer(std::chrono::milliseconds(kFrameMs), [this] { tick(); });
}

void OrderPlacedScene::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFigures();
}

// Sets the pose of the figures but not their position, which paintEvent applies as a translation.
// The second figure is left as it is until its entry at 2900 ms.
void OrderPlacedScene::placeFigures()
{
    if (!m_first)
        return;
    const Frame frame = frameAt(elapsedMs(), width(), height());
    const auto place = [](VornaFigure *widget, const Figure &figure) {
        VornaFigure::Args args = widget->args();
        args.scale = figure.scale;
        args.moving = figure.moving;
        args.carry = figure.carry;
        args.seq = figure.seq;
        args.seqMs = figure.seqMs;
        // The sequence's clock restarts whenever the sequence changes.
        args.seqKey = figure.seq ? QVariant(int(*figure.seq)) : QVariant();
        // Passes args on only when something has changed, not on each 16 ms tick. seqMs is not
        // compared because frameAt changes it only together with seq.
        if (args.scale != widget->args().scale || args.moving != widget->args().moving ||
            args.carry != widget->args().carry || args.seqKey != widget->args().seqKey)
            widget->setArgs(std::move(args));
    };
    place(m_first, frame.first);
    if (frame.second)
        place(m_second, *frame.second);
}

void OrderPlacedScene::paintPackage(QPainter &painter, const Package &package) const
{
    const SceneColors colors = sceneColors(VornaTheme::of(this));
    const double s = package.size;
    const QRectF box(0, 0, s, 1.3 * s);
    painter.save();
    // Painter transforms reach the points in reverse order: the centre goes to the origin, then
    // the box is scaled, turned and moved into place. Without the last translate it would turn
    // about its corner.
    painter.translate(package.topLeft + package.offset + box.center());
    painter.rotate(package.rotation);
    painter.scale(package.scale, package.scale);
    painter.translate(-box.center());
    painter.save();
    // The glyph is drawn from the bottom centre of the box; the inner save and restore bring the
    // box coordinates back for the outline and the tape.
    painter.translate(box.center().x(), box.bottom());
    drawCylinderGlyph(painter, false, colors.fill, colors.outline, colors.ground, s / kGlyphHeight);
    painter.restore();
    painter.setPen(QPen(colors.outline, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 4, 4);
    if (package.taped)
        painter.fillRect(QRectF(0, 0.55 * s, s, 3), colors.fill);
    painter.restore();
}

void OrderPlacedScene::paintEvent(QPaintEvent *)
{
    if (!m_first)
        return;
    const Frame frame = frameAt(elapsedMs(), width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor groundLine(Qt::white);
    groundLine.setAlphaF(0.3);
    painter.fillRect(QRectF(0, frame.groundY, width(), 1), groundLine);
    const auto paintFigure = [&painter](const VornaFigure *widget, const Figure &figure) {
        painter.save();
        painter.translate(figure.topLeft);
        widget->paintFigure(painter);
        painter.restore();
    };
    paintFigure(m_first, frame.first);
    // Drawn after the first figure and before the puff; the call order here is the stacking order,
    // and the second figure comes last, in front.
    for (const std::optional<Package> *package : {&frame.wrapped, &frame.inFlight}) {
        if (*package)
            paintPackage(painter, **package);
    }
    if (frame.puff) {
        const QRectF bar(frame.puff->topLeft, QSizeF(28, 10));
        painter.save();
        // Kept between save and restore, or the landed package and the second figure would fade
        // with the puff.
        painter.setOpacity(frame.puff->opacity);
        painter.translate(bar.center());
        painter.scale(frame.puff->scale, frame.puff->scale);
        painter.translate(-bar.center());
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(bar, 6, 6);
        painter.restore();
    }
    if (frame.landed)
        paintPackage(painter, *frame.landed);
    if (frame.second)
        paintFigure(m_second, *frame.second);
}

}  // namespace vorna
