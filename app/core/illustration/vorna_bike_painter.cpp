/*
 * Draws a cyclist on a bike from a single angle. The paint method scales a 40 × 46 unit box to the
 * requested size and layers the picture from back to front: shadow, wheels, frame, far limbs,
 * load, body, near limbs. The angle moves only the spokes, the pedals and, through vorFigIk, the
 * knees, while the hip, head and hands stay in place.
 */
#include "vorna_bike_painter.h"

#include "vor_fig_geometry.h"

#include "core/theme/vorna_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace vorna {

namespace {

constexpr double kBikeBoxWidth = 40;
constexpr double kBikeBoxHeight = 46;
constexpr double kBikeWheelRadius = 6.4;
constexpr double kBikeSpoke = 5.4;
constexpr double kBikeCrankRadius = 3.2;
const QPointF kBikeRearWheel(10.2, 35.6);
const QPointF kBikeFrontWheel(29.4, 35.6);
const QPointF kBikeCrank(20.2, 33.2);

}  // namespace

VornaBikePainter::VornaBikePainter(double wheelAngle, VorFigColors colors)
    : m_wheelAngle(wheelAngle)
    , m_colors(std::move(colors))
{}

bool VornaBikePainter::shouldRepaint(const VornaBikePainter &old) const
{
    return old.m_wheelAngle != m_wheelAngle || old.m_colors != m_colors;
}

void VornaBikePainter::paintWheel(QPainter &painter, QPointF centre, double opacity) const
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(m_colors.ink, opacity), 1.5));
    painter.drawEllipse(centre, kBikeWheelRadius, kBikeWheelRadius);
    painter.save();
    painter.translate(centre);
    // The angle is in radians, but rotate() takes degrees. The spokes turn at half the speed of
    // the pedals: at π the pedals have changed places and the spokes have turned by 90°, where the
    // cross looks the same again.
    painter.rotate(0.5 * m_wheelAngle * 180 / std::numbers::pi);
    painter.setPen(QPen(withOpacity(m_colors.ink, 0.55 * opacity), 0.9));
    painter.drawLine(QPointF(-kBikeSpoke, 0), QPointF(kBikeSpoke, 0));
    painter.drawLine(QPointF(0, -kBikeSpoke), QPointF(0, kBikeSpoke));
    painter.restore();
}

void VornaBikePainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / kBikeBoxWidth, size.height() / kBikeBoxHeight);

    vorfig::paintShadow(painter, QPointF(20, 43.4), 34, m_colors.ink);
    paintWheel(painter, kBikeRearWheel, wheelOpacity(false));
    paintWheel(painter, kBikeFrontWheel, wheelOpacity(true));

    QPainterPath frame;
    frame.moveTo(kBikeRearWheel);
    frame.lineTo(kBikeCrank);
    frame.lineTo(16.4, 26.2);
    frame.closeSubpath();
    frame.moveTo(kBikeCrank);
    frame.lineTo(26, 25);
    frame.moveTo(16.4, 26.2);
    frame.lineTo(26, 25);
    frame.moveTo(26, 25);
    frame.lineTo(kBikeFrontWheel);
    frame.moveTo(24.4, 23.4);
    frame.lineTo(29, 22.8);
    // This stroke carries the load and is centred on x = 11.1, the same x that paintLoad gets
    // below, so the two have to be moved together.
    frame.moveTo(8.4, 30);
    frame.lineTo(13.8, 30);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_colors.ink, 1.7, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(frame);

    const QPointF hip(16.4, 27);
    const QPointF shoulder = vorFigPt(hip, 159, 11);
    const QPointF head = vorFigPt(shoulder, 169.5, 6.4);
    const auto pedal = [](double angle) {
        return kBikeCrank +
               QPointF(kBikeCrankRadius * std::cos(angle), kBikeCrankRadius * std::sin(angle));
    };
    // With y down, a growing angle turns clockwise. At 0 the front pedal is at (23.4, 33.2) and
    // the back one, half a turn on, at (17, 33.2). Both stay 4 to 10.5 units from the hip, within
    // the legs' reach of about 15.5, so the leg segments keep their lengths.
    const QPointF frontPedal = pedal(m_wheelAngle);
    const QPointF backPedal = pedal(m_wheelAngle + std::numbers::pi);
    const QColor halfInk = withOpacity(m_colors.ink, 0.5);
    const auto limb = [&](QPointF root, QPointF end, double first, double second, double width,
                          const QColor &color) {
        vorfig::strokeLimb(painter, root, vorFigIk(root, end, first, second), end, width, color);
    };

    limb(hip, backPedal, 7.9, 7.7, 2.9, halfInk);
    limb(shoulder, QPointF(26.4, 23.8), 6, 5.8, 2.5, halfInk);
    vorfig::paintLoad(painter, QPointF(11.1, 29.7), -4, 0.58, false, m_colors);
    vorfig::paintTorsoAndHead(painter, hip, shoulder, head, m_colors);
    limb(hip, frontPedal, 7.9, 7.7, 3.1, m_colors.ink);
    limb(shoulder, QPointF(27.8, 23.2), 6, 5.8, 2.7, m_colors.ink);
    painter.restore();
}

}  // namespace vorna
