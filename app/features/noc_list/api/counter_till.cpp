/*
 * Builds the till in two steps: both lists are read leniently, then entries without their key are
 * erased and the rest keep their order.
 */
#include "counter_till.h"

#include "core/network/json_read.h"

#include <algorithm>

namespace vorna {

CounterTill CounterTill::fromMap(const nlohmann::ordered_json &map)
{
    CounterTill till{
        .brands = json_read::objects(map, "brands", CounterBrand::fromMap),
        .regulars = json_read::objects(map, "regulars", CounterRegular::fromMap),
        .canLend = json_read::unlessFalse(map, "canLend"),
    };
    // An absent id was read as "", so a missing id and an empty one are dropped alike.
    std::erase_if(till.brands, [](const CounterBrand &brand) { return brand.brandId.isEmpty(); });
    std::erase_if(till.regulars,
                  [](const CounterRegular &regular) { return regular.phone.isEmpty(); });
    return till;
}

}  // namespace vorna
