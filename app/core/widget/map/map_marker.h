#pragma once

#include "geo_point.h"

#include <QString>

namespace vorna {

// A marker of the map view; id is the key into the map's marker widgets.
struct MapMarker
{
    QString id{};
    GeoPoint position{};

    bool operator==(const MapMarker &) const = default;
};

}  // namespace vorna
