/*
 * Reads a catalogue brand from JSON, accepting either of two id keys.
 */
#include "cylinder_brand_model.h"

#include "core/network/json_read.h"

namespace vorna {

CylinderBrandModel CylinderBrandModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json *underscored = json_read::member(map, "_id");
    // A null "_id" counts as absent, but an empty one is still chosen over "id".
    const bool hasUnderscored = underscored && !underscored->is_null();
    return {
        .id = json_read::text(map, hasUnderscored ? "_id" : "id"),
        .name = json_read::text(map, "name"),
        .nameNe = json_read::text(map, "nameNe"),
    };
}

}  // namespace vorna
