#pragma once

#include <QString>

namespace vorna {

// The place the map picker answers with: always the point and the place's text.
struct MapPick final
{
    double longitude = 0;
    double latitude = 0;
    QString text;

    bool operator==(const MapPick &) const = default;
};

}  // namespace vorna
