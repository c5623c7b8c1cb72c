#pragma once

#include "geo_point.h"

namespace vorna {

// Where a map's camera looks: its centre and tile zoom level (fractional allowed).
struct MapCameraPosition
{
    GeoPoint target{};
    double zoom = 0.0;

    bool operator==(const MapCameraPosition &) const = default;
};

}  // namespace vorna
