#pragma once

#include "vor_fig_body.h"

#include <QSizeF>

class QPainter;

namespace vorna {

// The delivery person riding the delivery bike with a cylinder on the rear rack; the
// wheels' spokes and the pedals turn with the wheel angle (radians).
class VornaBikePainter final
{
public:
    VornaBikePainter(double wheelAngle, VorFigColors colors);

    void paint(QPainter &painter, QSizeF size) const;
    bool shouldRepaint(const VornaBikePainter &old) const;

    double wheelAngle() const { return m_wheelAngle; }
    const VorFigColors &colors() const { return m_colors; }
    // The opacity a wheel is drawn at: the rear one at half the front one's.
    static double wheelOpacity(bool front) { return front ? 1.0 : 0.5; }

private:
    void paintWheel(QPainter &painter, QPointF centre, double opacity) const;

    double m_wheelAngle;
    VorFigColors m_colors;
};

}  // namespace vorna
