/*
 * Turns one position reading into a JSON object, leaving out heading and speed when they are
 * unknown.
 */
#include "geo_fix.h"

#include <nlohmann/json.hpp>

namespace vorna {

nlohmann::ordered_json GeoFix::toJson() const
{
    nlohmann::ordered_json json = {{"lat", latitude},
                                   {"lng", longitude},
                                   {"at", time.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                                   {"accuracy", accuracy}};
    // A heading of 0 is a real value and is written; only negative ones are dropped.
    if (heading && *heading >= 0)
        json["heading"] = *heading;
    if (speed && *speed >= 0)
        json["speed"] = *speed;
    return json;
}

}  // namespace vorna
