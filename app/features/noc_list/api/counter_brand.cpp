/*
 * Turns one JSON object into a brand; the json_read function picked for a field decides what a
 * missing or odd value becomes there.
 */
#include "counter_brand.h"

#include "core/network/json_read.h"

namespace vorna {

CounterBrand CounterBrand::fromMap(const nlohmann::ordered_json &map)
{
    return {.brandId = json_read::text(map, "brandId"),
            .brandName = json_read::text(map, "brandName"),
            .full = json_read::truncatedInteger(map, "full"),
            .sellsRefill = json_read::unlessFalse(map, "sellsRefill"),
            .sellsHalf = json_read::trueOnly(map, "sellsHalf"),
            .sellsNew = json_read::trueOnly(map, "sellsNew")};
}

}  // namespace vorna
