/*
 * Converts a cylinder to a JSON object and back; both directions must use the same four keys. The
 * quarter falls back to "A" on reading, while the other fields have no default here.
 */
#include "my_cylinder_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

nlohmann::ordered_json MyCylinderModel::toMap() const
{
    return {{"brandName", brandName.toStdString()},
            {"nickname", nickname.toStdString()},
            {"quarter", quarter.toStdString()},
            {"year", year.toStdString()}};
}

MyCylinderModel MyCylinderModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.brandName = json_read::text(map, "brandName"),
            .nickname = json_read::text(map, "nickname"),
            .quarter = json_read::textOr(map, "quarter", QStringLiteral("A")),
            .year = json_read::text(map, "year")};
}

}  // namespace vorna
