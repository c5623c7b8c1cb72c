#include "catalog_row_id.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QString catalogRowId(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json *underscored = json_read::member(map, "_id");
    // A null "_id" counts as absent: {"_id": null, "id": "7"} falls through to "id" below.
    if (underscored && !underscored->is_null())
        return json_read::text(map, "_id");
    return json_read::text(map, "id");
}

}  // namespace vorna
