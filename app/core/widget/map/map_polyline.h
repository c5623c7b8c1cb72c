#pragma once

#include "geo_point.h"

#include <QColor>
#include <QList>
#include <QString>

namespace vorna {

// A line of the map view, drawn with round caps and joins.
struct MapPolyline
{
    QString id{};
    QList<GeoPoint> points{};
    QColor color{};
    int width = 0;

    bool operator==(const MapPolyline &) const = default;
};

}  // namespace vorna
