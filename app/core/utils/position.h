#pragma once

#include <QDateTime>
#include <QString>

namespace vorna {

// A position of the device from the geolocation service.
struct Position final
{
    double latitude = 0;
    double longitude = 0;
    QDateTime timestamp{};  // when it was measured

    bool operator==(const Position &) const = default;
};

// The answer of AppPermission::getLocation.
struct LocationResult final
{
    QString address;
    Position position;

    bool operator==(const LocationResult &) const = default;
};

}  // namespace vorna
