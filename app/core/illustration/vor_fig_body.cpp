/*
 * Draws the parts of a person and a carried load. The functions share only the painter and paint
 * over one another, so the caller's order of calls decides what lies in front. All but paintLoad
 * leave their own pen and brush set on the painter.
 */
#include "vor_fig_body.h"

#include "cylinder_glyph.h"

#include "core/theme/vorna_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna::vorfig {

namespace {

constexpr double kBodyTorsoWidth = 9.6;
constexpr double kBodyHeadRadius = 4.6;
constexpr double kBodyShadowHeight = 3.8;
constexpr double kBodyShadowOpacity = 0.11;

}  // namespace

void strokeLimb(QPainter &painter, QPointF root, QPointF joint, QPointF end, double width,
                const QColor &color)
{
    QPainterPath limb(root);
    limb.lineTo(joint);
    limb.lineTo(end);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(limb);
}

void paintTorsoAndHead(QPainter &painter, QPointF hip, QPointF shoulder, QPointF head,
                       const VorFigColors &colors)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.ink, kBodyTorsoWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(hip, shoulder);
    const QPointF along = shoulder - hip;
    // Flat ends stop the band at exactly 40 % and 55 % of the torso, 1.65 units on a torso of 11.
    // Round ends would add half the pen width, 4.8 units, on either side.
    painter.setPen(QPen(colors.accent, kBodyTorsoWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(hip + 0.4 * along, hip + 0.55 * along);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.ink);
    painter.drawEllipse(head, kBodyHeadRadius, kBodyHeadRadius);
    // The cap: the upper half of a disc a little above the head's centre.
    const QPointF capCentre = head - QPointF(0, 0.7);
    // Qt counts arc angles counter-clockwise from the +x side, so 0 to 180 runs over the top.
    // Starting at that right-hand point avoids an extra line into the arc.
    QPainterPath cap;
    cap.moveTo(capCentre + QPointF(kBodyHeadRadius, 0));
    cap.arcTo(QRectF(capCentre - QPointF(kBodyHeadRadius, kBodyHeadRadius),
                     QSizeF(2 * kBodyHeadRadius, 2 * kBodyHeadRadius)),
              0, 180);
    cap.closeSubpath();
    painter.setBrush(colors.accent);
    painter.drawPath(cap);
    painter.drawRoundedRect(QRectF(head + QPointF(4.0, -2.1), QSizeF(3.4, 1.6)), 0.7, 0.7);
}

void paintShadow(QPainter &painter, QPointF centre, double width, const QColor &ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(ink, kBodyShadowOpacity));
    painter.drawEllipse(centre, width / 2, kBodyShadowHeight / 2);
}

void paintLoad(QPainter &painter, QPointF at, double degrees, double scale, bool empty,
               const VorFigColors &colors)
{
    painter.save();
    // Moving first and turning second spins the cylinder about its own point.
    painter.translate(at);
    painter.rotate(degrees);
    drawCylinderGlyph(painter, empty, colors.accent, colors.ink, colors.load, scale);
    painter.restore();
}

}  // namespace vorna::vorfig
