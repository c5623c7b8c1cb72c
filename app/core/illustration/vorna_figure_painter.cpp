/*
 * Turns a pose into joint positions, working outward from the hips, then strokes them from back to
 * front. hip() carries crouch and bounce, shoulder() builds on hip(), and leg() and arm() chain
 * two segments from those points, so moving the hips moves the whole body. A wheel angle replaces
 * the pose's leg angles, and its arm angles too unless something is held.
 */
#include "vorna_figure_painter.h"

#include "vor_fig_geometry.h"

#include "core/theme/vorna_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorna {

namespace {

constexpr double kFigBoxWidth = 40;
constexpr double kFigBoxHeight = 46;
constexpr double kFigTorso = 11;
constexpr double kFigHeadOffset = 6.4;
constexpr double kFigUpperArm = 6;
constexpr double kFigForearm = 5.8;
constexpr double kFigThigh = 7.9;
constexpr double kFigShin = 7.7;
constexpr double kFigFootReach = 2.6;

}  // namespace

VornaFigurePainter::VornaFigurePainter(VorFigPose pose, std::optional<double> wheelAngle,
                                       double bob, VorFigColors colors)
    : m_pose(pose)
    , m_wheelAngle(wheelAngle)
    , m_bob(bob)
    , m_colors(std::move(colors))
{}

bool VornaFigurePainter::shouldRepaint(const VornaFigurePainter &old) const
{
    return old.m_pose != m_pose || old.m_wheelAngle != m_wheelAngle || old.m_bob != m_bob ||
           old.m_colors != m_colors;
}

double VornaFigurePainter::bounce() const
{
    // The doubled angle gives the two bounces: 0 yields 0.95, a quarter turn -0.95, a half turn
    // 0.95 again. The bob plays no part while walking.
    return m_wheelAngle ? 0.95 * std::cos(2 * *m_wheelAngle) : m_bob;
}

QPointF VornaFigurePainter::hip() const
{
    // Qt's y axis points down, so crouching adds to y: a full crouch of 1 moves the hips from 26.5
    // to 31.9 before the bounce.
    return {19 + m_pose.hipShift, 26.5 + 5.4 * m_pose.crouch + bounce()};
}

QPointF VornaFigurePainter::shoulder() const
{
    return vorFigPt(hip(), 180 - m_pose.lean, kFigTorso);
}

double VornaFigurePainter::shadowWidth() const
{
    // The shadow narrows whether the hips rise or fall: a bounce of 0.95 or -0.95 gives 30 - 3.04
    // = 26.96.
    return 30 - 3.2 * std::abs(bounce());
}

VornaFigurePainter::Limb VornaFigurePainter::leg(bool front) const
{
    double thigh = 0;
    double knee = 0;
    if (m_wheelAngle) {
        // The back leg runs half a cycle behind the front one. The clamp keeps the knee from
        // bending backwards: at wheel angle 0 the front knee bends by about 34, while the back
        // knee's sine is negative and gives 0.
        const double phi = *m_wheelAngle + (front ? 0 : std::numbers::pi);
        thigh = 30 * std::sin(phi);
        knee = 36 * std::max(0.0, std::sin(phi + 1.9));
    } else {
        // Standing angles grow with the crouch: at 1 the front thigh is at 30, the back one at 20,
        // and both knees bend by 62.
        thigh = (front ? 6 : -4) + 24 * m_pose.crouch;
        knee = 4 + 58 * m_pose.crouch;
    }
    // A fifth of the body's lean reaches the legs, whereas arm() adds all of it.
    const double l = 0.2 * m_pose.lean;
    const QPointF kneePoint = vorFigPt(hip(), thigh + l, kFigThigh);
    const QPointF ankle = vorFigPt(kneePoint, thigh - knee + l, kFigShin);
    return {kneePoint, ankle + QPointF(kFigFootReach, 0)};
}

VornaFigurePainter::Limb VornaFigurePainter::arm(bool front) const
{
    double shoulderAngle = front ? m_pose.frontShoulder : m_pose.backShoulder;
    double elbow = front ? m_pose.frontElbow : m_pose.backElbow;
    // Arms swing only when nothing is held; otherwise the pose's own angles stand, which keeps the
    // hands where the load is drawn. The swing runs from -18 to 30 at the shoulder and from 16 to
    // 32 at the elbow.
    if (m_wheelAngle && !m_pose.hold) {
        const double phi = *m_wheelAngle + (front ? std::numbers::pi : 0);
        shoulderAngle = 6 - 24 * std::sin(phi);
        elbow = 16 + 16 * std::max(0.0, std::sin(phi));
    }
    const QPointF elbowPoint = vorFigPt(shoulder(), shoulderAngle + m_pose.lean, kFigUpperArm);
    const QPointF hand = vorFigPt(elbowPoint, shoulderAngle + elbow + m_pose.lean, kFigForearm);
    return {elbowPoint, hand};
}

void VornaFigurePainter::paintLoad(QPainter &painter, const Limb &frontArm,
                                   const Limb &backArm) const
{
    if (!m_pose.hold)
        return;
    switch (*m_pose.hold) {
    case VorFigHold::hands: {
        // The load hangs from the midpoint between both hands, so it follows either arm.
        const QPointF mid = (frontArm.end + backArm.end) / 2 + QPointF(1.2, 6);
        vorfig::paintLoad(painter, mid, 0.4 * m_pose.lean, 0.86, m_pose.emptyLoad, m_colors);
        return;
    }
    case VorFigHold::shoulder:
        vorfig::paintLoad(painter, vorFigPt(shoulder(), 180 - m_pose.lean, 1.5) + QPointF(3.4, 1),
                          20, 0.82, false, m_colors);
        return;
    case VorFigHold::trolley: {
        // Every part of the trolley is placed relative to the front hand and moves with it.
        const QPointF f = frontArm.end;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_colors.ink, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(f + QPointF(1, -1), f + QPointF(5, 14.5));
        painter.drawLine(f + QPointF(4.6, 14.2), f + QPointF(11.5, 15.4));
        painter.setBrush(m_colors.load);
        painter.setPen(QPen(m_colors.ink, 1.5));
        painter.drawEllipse(f + QPointF(3.6, 16.4), 2.3, 2.3);
        vorfig::paintLoad(painter, f + QPointF(8.6, 14), -11, 0.8, false, m_colors);
        return;
    }
    }
}

void VornaFigurePainter::paint(QPainter &painter, QSizeF size) const
{
    // The matching restore() also undoes the pens and brushes set in paintLoad().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The axes scale separately: 80 × 92 doubles both, but a size off the 40:46 ratio stretches
    // the figure.
    painter.scale(size.width() / kFigBoxWidth, size.height() / kFigBoxHeight);
    const QPointF h = hip();
    const QPointF s = shoulder();
    const QPointF head = vorFigPt(s, 180 - m_pose.lean / 2, kFigHeadOffset);
    const Limb frontLeg = leg(true);
    const Limb backLeg = leg(false);
    const Limb frontArm = arm(true);
    const Limb backArm = arm(false);
    const QColor halfInk = withOpacity(m_colors.ink, 0.5);

    // The shadow follows the hip shift but not the bounce, so it stays on the ground.
    vorfig::paintShadow(painter, QPointF(19 + m_pose.hipShift, 43.6), shadowWidth(), m_colors.ink);
    vorfig::strokeLimb(painter, h, backLeg.joint, backLeg.end, 2.9, halfInk);
    vorfig::strokeLimb(painter, s, backArm.joint, backArm.end, 2.5, halfInk);
    vorfig::paintTorsoAndHead(painter, h, s, head, m_colors);
    vorfig::strokeLimb(painter, h, frontLeg.joint, frontLeg.end, 3.1, m_colors.ink);
    // Painted between the torso and the front arm, so that the arm overlaps the load.
    paintLoad(painter, frontArm, backArm);
    vorfig::strokeLimb(painter, s, frontArm.joint, frontArm.end, 2.7, m_colors.ink);
    painter.restore();
}

}  // namespace vorna
