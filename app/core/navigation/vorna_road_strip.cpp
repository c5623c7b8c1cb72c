/*
 * Paints the strip and drives its animation. tick() stores the time since the start and arms the
 * next frame; painting derives the dash offset and the figures' positions from that stored time.
 * followMotion() starts or stops the chain of ticks, and m_ticker is zero while no timer is
 * pending.
 */
#include "vorna_road_strip.h"

#include "core/illustration/vorna_bike_painter.h"
#include "core/illustration/vorna_figure.h"
#include "core/illustration/vorna_figure_painter.h"
#include "core/theme/vorna_colors.h"

#include <QPainter>

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kRoadTop = 11;
constexpr qreal kRoadDash = 10;
constexpr qreal kRoadDashEvery = 20;
constexpr qreal kRoadMsPerPixel = 55;
constexpr QSizeF kRoadFigureBox(40, 46);
constexpr qreal kRoadFarLaneLag = 0.42;
constexpr qreal kRoadFarLaneOpacity = 0.55;

// Where every figure stands while motion is reduced.
constexpr VorRoadPosition kRoadStill{34, false, VorFigCarry::shoulder, 2};

}  // namespace

VornaRoadStrip::VornaRoadStrip(int ongoingCount, QWidget *parent)
    : KitWidget(parent)
    , m_ongoingCount(ongoingCount)
    , m_t0(Clock::current().monotonicMs())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt then skips erasing the background, so paintEvent has to cover the whole rect itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    followMotion();
}

VornaRoadStrip::~VornaRoadStrip()
{
    // The pending callback captures this and must not outlive it.
    if (m_ticker)
        Clock::current().cancelTimer(m_ticker);
}

void VornaRoadStrip::setOngoingCount(int count)
{
    m_ongoingCount = count;
    update();
}

QSize VornaRoadStrip::sizeHint() const
{
    return {200, kHeight};
}

void VornaRoadStrip::followMotion()
{
    if (reducedMotion()) {
        if (m_ticker)
            Clock::current().cancelTimer(m_ticker);
        m_ticker = 0;
    } else if (!m_ticker) {
        // Reached only with no timer pending; a second chain would double the frames.
        tick();
    }
    update();
}

void VornaRoadStrip::tick()
{
    // Measured from m_t0 rather than summed, so late frames cause no drift and the timeline skips
    // ahead after a pause.
    m_elapsedMs = qreal(Clock::current().monotonicMs() - m_t0);
    update();
    m_ticker = Clock::current().startTimer(kFrame, [this] {
        m_ticker = 0;
        tick();
    });
}

void VornaRoadStrip::appearanceChanged()
{
    KitWidget::appearanceChanged();
    followMotion();
}

void VornaRoadStrip::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    followMotion();
}

VorRoadPosition VornaRoadStrip::laneAt(int lane) const
{
    if (reducedMotion())
        return kRoadStill;
    // Lane 1 asks for an earlier time, negative during the first 42 % of a cycle.
    return vorRoadPositionAt(m_elapsedMs - lane * kVorRoadTotalMs * kRoadFarLaneLag);
}

void VornaRoadStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    const VornaTheme &colors = theme();
    painter.fillRect(rect(), colors.surface);
    painter.fillRect(QRectF(0, 0, width(), 1), colors.border);

    // The road drifts right by a pixel every 55 ms.
    const qreal offset = reducedMotion() ? 0 : m_elapsedMs / kRoadMsPerPixel;
    painter.setPen(QPen(withOpacity(colors.accent, 0.5), 2, Qt::SolidLine, Qt::FlatCap));
    const qreal roadY = kRoadTop + 1;
    // Starts up to one period left of the edge so that a dash can enter partly seen: at 825 ms the
    // offset is 15, x starts at -5, and dashes cover -5 to 5, then 15 to 25.
    for (qreal x = std::fmod(offset, kRoadDashEvery) - kRoadDashEvery; x < width();
         x += kRoadDashEvery)
        painter.drawLine(QPointF(x, roadY), QPointF(x + kRoadDash, roadY));

    paintLane(painter, 0);
    if (lanes() > 1) {
        // The far figure in a layer of its own, composited faint.
        QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        // The image is sized in device pixels; the ratio lets paintLane use the same logical
        // coordinates as on the widget.
        layer.setDevicePixelRatio(devicePixelRatioF());
        layer.fill(Qt::transparent);
        QPainter far(&layer);
        far.setRenderHint(QPainter::Antialiasing);
        paintLane(far, 1);
        far.end();
        // Fading the finished layer keeps overlapping parts of the figure from showing through
        // each other.
        painter.setOpacity(kRoadFarLaneOpacity);
        painter.drawImage(QPointF(0, 0), layer);
    }
}

void VornaRoadStrip::paintLane(QPainter &painter, int lane) const
{
    const VornaTheme &colors = theme();
    const VorRoadPosition position = laneAt(lane);
    const bool paused = reducedMotion();
    const qreal scale = lane == 0 ? 0.5 : 0.4;
    const QSizeF box = kRoadFigureBox * scale;
    const bool bike = position.carry == VorFigCarry::bike;
    const double speed = bike ? 0.9 : 1.7;
    // position.x is a percentage of the width and marks the figure's centre. For lane 0 at x 34 on
    // a strip 200 wide, the box is 20 by 23 and its corner lies at 58, 2.
    const QPointF topLeft(position.x / 100 * width() - box.width() / 2,
                          height() - (lane == 0 ? 1 : 4) - box.height());
    painter.save();
    painter.translate(topLeft);
    if (bike) {
        vornaBikeRidingPainter(colors.accent, colors.onAccent, paused, colors.surface,
                               position.moving, m_elapsedMs, speed)
            .paint(painter, box);
    } else {
        const VorFigResolvedPose pose =
            vornaFigureRestingPose(position.carry, paused, position.moving, m_elapsedMs, speed);
        VornaFigurePainter(pose.pose, pose.wheelAngle, pose.bob,
                           {colors.onAccent, colors.accent, colors.surface})
            .paint(painter, box);
    }
    painter.restore();
}

}  // namespace vorna
