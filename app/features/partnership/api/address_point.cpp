/*
 * Turns a coordinate text such as "27.678,85.316" into two numbers; the validity check must stay
 * first, since the halves are then read unchecked.
 */
#include "address_point.h"

#include "core/utils/get_set_storage.h"

#include <QStringList>

namespace vorna {

std::optional<std::pair<double, double>> addressPoint(const QString &locationRaw)
{
    if (!GetSetStorage::hasValidCoordinates(locationRaw))
        return std::nullopt;
    const QStringList parts = locationRaw.trimmed().split(u',');
    return std::pair{parts.at(0).trimmed().toDouble(), parts.at(1).trimmed().toDouble()};
}

}  // namespace vorna
