/*
 * Overloads PrintTo for the types compared in the location tests; GoogleTest finds an overload by
 * argument-dependent lookup, so each one stands in its type's own namespace, global for QString,
 * and has to be visible wherever such values are asserted.
 */
#pragma once

#include "core/location/location_search.h"
#include "core/widget/map/geo_point.h"

#include <QString>

#include <ostream>

// Lets GoogleTest print texts, places and points in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vorna {

inline void PrintTo(const GeoPoint &point, std::ostream *out)
{
    *out << '(' << point.latitude() << ", " << point.longitude() << ')';
}

inline void PrintTo(const PlaceSuggestion &suggestion, std::ostream *out)
{
    *out << '{' << suggestion.description.toStdString() << ", " << suggestion.placeId.toStdString()
         << '}';
}

inline void PrintTo(const PlaceLatLng &place, std::ostream *out)
{
    *out << '{' << place.lat << ", " << place.lng << '}';
}

}  // namespace vorna
