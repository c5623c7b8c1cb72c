#pragma once

class QPainter;
class QRectF;

namespace vorna {

// A marker widget that paints itself straight into the map's painter: the map calls it in
// place of rendering the widget, which costs far more with hundreds of markers a frame.
class MapMarkerDrawing
{
public:
    virtual ~MapMarkerDrawing() = default;

    // Paints the marker into box, the widget's square on the map, in map pixels.
    virtual void paintMarker(QPainter &painter, const QRectF &box) = 0;
};

}  // namespace vorna
