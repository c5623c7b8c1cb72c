/*
 * Reads one brand from its JSON object, with strict checking for the size alone.
 */
#include "admin_brand_row.h"

#include "features/admin/data/model/catalog_row_id.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

AdminBrandRow AdminBrandRow::fromMap(const nlohmann::ordered_json &map)
{
    AdminBrandRow row{.id = catalogRowId(map),
                      .name = json_read::text(map, "name"),
                      .nameNe = json_read::text(map, "nameNe"),
                      .isActive = json_read::unlessFalse(map, "isActive")};
    const nlohmann::ordered_json *size = json_read::member(map, "sizeKg");
    // A missing or null sizeKg leaves the field empty, so an unknown size is not mistaken for a
    // size of 0.
    if (size && !size->is_null())
        row.sizeKg = json_read::strictNumber(map, "sizeKg", 0);
    return row;
}

}  // namespace vorna
