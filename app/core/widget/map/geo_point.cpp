/*
 * Both coordinates are brought into range in the constructor's initialisers, so a built point
 * already holds normalised values.
 */
#include "geo_point.h"

#include <cmath>

namespace vorna {

namespace {

double clampedLatitude(double latitude)
{
    if (latitude < -90.0)
        return -90.0;
    if (latitude > 90.0)
        return 90.0;
    return latitude;
}

double wrappedLongitude(double longitude)
{
    if (longitude >= -180.0 && longitude < 180.0)
        return longitude;
    // fmod keeps the sign of its dividend: 190 gives 10 and ends at -170, while -190 gives -10, is
    // lifted to 350 and ends at 170.
    double shifted = std::fmod(longitude + 180.0, 360.0);
    if (shifted < 0.0)
        shifted += 360.0;
    // A tiny negative remainder plus a full turn can round to 360.
    if (shifted >= 360.0)
        shifted -= 360.0;
    return shifted - 180.0;
}

}  // namespace

GeoPoint::GeoPoint(double latitude, double longitude)
    : m_latitude(clampedLatitude(latitude))
    , m_longitude(wrappedLongitude(longitude))
{}

}  // namespace vorna
