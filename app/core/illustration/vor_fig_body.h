#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace vorna {

// The three colours of a figure drawing: body and outlines, cap and full cylinders, and
// empty cylinders and the trolley wheel.
struct VorFigColors final
{
    QColor ink{};
    QColor accent{};
    QColor load{};

    bool operator==(const VorFigColors &) const = default;
};

// Drawing steps shared by the figure and the bike, in figure units.
namespace vorfig {

// One limb from root through joint to end, with round caps and joins.
void strokeLimb(QPainter &painter, QPointF root, QPointF joint, QPointF end, double width,
                const QColor &color);
// Torso from hip to shoulder with its band, head, cap and visor.
void paintTorsoAndHead(QPainter &painter, QPointF hip, QPointF shoulder, QPointF head,
                       const VorFigColors &colors);
// A filled ground shadow in ink at 11 %.
void paintShadow(QPainter &painter, QPointF centre, double width, const QColor &ink);
// A cylinder at point, turned by degrees, drawn with the figure's colours.
void paintLoad(QPainter &painter, QPointF at, double degrees, double scale, bool empty,
               const VorFigColors &colors);

}  // namespace vorfig

}  // namespace vorna
