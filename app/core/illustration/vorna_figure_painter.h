#pragma once

#include "vor_fig_body.h"
#include "vor_fig_pose.h"

#include <QSizeF>

#include <optional>

class QPainter;

namespace vorna {

// The delivery person on foot in a pose, with the cylinder held as the pose says, drawn
// in figure space scaled to the size given. With a wheel angle the legs walk (the gait
// phase); without, they stand and the hips bob by bob.
class VornaFigurePainter final
{
public:
    VornaFigurePainter(VorFigPose pose, std::optional<double> wheelAngle, double bob,
                       VorFigColors colors);

    void paint(QPainter &painter, QSizeF size) const;
    bool shouldRepaint(const VornaFigurePainter &old) const;

    // The vertical offset of the hips: bob standing, a bounce twice per gait cycle walking.
    double bounce() const;
    QPointF hip() const;
    QPointF shoulder() const;
    double shadowWidth() const;

    const VorFigPose &pose() const { return m_pose; }
    const std::optional<double> &wheelAngle() const { return m_wheelAngle; }
    double bob() const { return m_bob; }
    const VorFigColors &colors() const { return m_colors; }

private:
    struct Limb
    {
        QPointF joint;
        QPointF end;
    };

    Limb leg(bool front) const;
    Limb arm(bool front) const;
    void paintLoad(QPainter &painter, const Limb &frontArm, const Limb &backArm) const;

    VorFigPose m_pose;
    std::optional<double> m_wheelAngle;
    double m_bob;
    VorFigColors m_colors;
};

}  // namespace vorna
