#pragma once

#include "geo_point.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

namespace vorna {

// A polygon of the map view: its outer ring in order, drawn filled and outlined.
struct MapPolygon
{
    QString id{};
    QList<GeoPoint> points{};
    QColor fillColor{};
    QColor strokeColor{};
    int strokeWidth = 0;
    std::function<void()> onTap{};

    // Callbacks compare by presence.
    bool operator==(const MapPolygon &other) const
    {
        return id == other.id && points == other.points && fillColor == other.fillColor &&
               strokeColor == other.strokeColor && strokeWidth == other.strokeWidth &&
               static_cast<bool>(onTap) == static_cast<bool>(other.onTap);
    }
};

}  // namespace vorna
