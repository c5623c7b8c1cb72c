#pragma once

namespace vorna {

// A geographic point in degrees. Made normalised: the latitude clamped to [-90, 90], the
// longitude wrapped into [-180, 180).
class GeoPoint final
{
public:
    GeoPoint() = default;
    GeoPoint(double latitude, double longitude);

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }

    bool operator==(const GeoPoint &) const = default;

private:
    double m_latitude = 0.0;
    double m_longitude = 0.0;
};

}  // namespace vorna
