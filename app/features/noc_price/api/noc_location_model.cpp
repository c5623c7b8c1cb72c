/*
 * Reads a depot location from JSON and holds the small rules around it: which name to show, which
 * coordinates lie in the accepted range and how an amount is written. Locations are plain values,
 * so a change of coordinates yields a new one.
 */
#include "noc_location_model.h"

#include "core/network/json_read.h"

#include <cmath>

namespace vorna {

using nlohmann::ordered_json;

namespace {

// Strict about the type: 27.7 is read, while "27.7" in quotes counts as absent and does not throw.
std::optional<double> coordinate(const ordered_json &coordinates, const char *key)
{
    const ordered_json *value = json_read::member(coordinates, key);
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

}  // namespace

NocLocationModel NocLocationModel::fromMap(const ordered_json &map)
{
    NocLocationModel location;
    location.id = json_read::strictNumberAsInteger(map, "id", 0);
    location.name = json_read::text(map, "name");
    location.nameNe = json_read::optionalText(map, "nameNe");
    location.category = json_read::optionalText(map, "category");
    // The two coordinates are read independently, so one may be present without the other;
    // hasCoordinates asks for both.
    if (const ordered_json *coordinates = json_read::member(map, "coordinates");
        coordinates && coordinates->is_object()) {
        location.latitude = coordinate(*coordinates, "latitude");
        location.longitude = coordinate(*coordinates, "longitude");
    }
    return location;
}

QString NocLocationModel::displayName(const QString &languageCode) const
{
    if (languageCode == QLatin1String("ne") && nameNe && !nameNe->isEmpty())
        return *nameNe;
    return name;
}

NocLocationModel NocLocationModel::withCoordinates(double newLatitude, double newLongitude) const
{
    // The copy keeps the id, so it still stands for the same depot.
    NocLocationModel moved = *this;
    moved.latitude = newLatitude;
    moved.longitude = newLongitude;
    return moved;
}

bool nocLatitudeInNepal(double value)
{
    // Both comparisons are false for not-a-number, which puts it outside.
    return value >= 26 && value <= 31;
}

bool nocLongitudeInNepal(double value)
{
    return value >= 80 && value <= 89;
}

QString nocMoney(double value)
{
    // The limit of 1e15 keeps the cast well inside qint64. 1850.0 gives "1850", while 1849.999 is
    // not whole and gives "1850.00".
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'f', 2);
}

}  // namespace vorna
