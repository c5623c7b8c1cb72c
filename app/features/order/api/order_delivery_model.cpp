/*
 * Fills an order's delivery from a JSON object; the address parts are read as text, while etaAt
 * goes through the strict date reader.
 */
#include "order_delivery_model.h"

#include "core/network/json_read.h"

namespace vorna {

OrderDeliveryModel OrderDeliveryModel::fromMap(const nlohmann::ordered_json &map)
{
    return {
        .text = json_read::text(map, "text"),
        .street = json_read::text(map, "street"),
        .building = json_read::text(map, "building"),
        .floor = json_read::text(map, "floor"),
        .etaAt = json_read::strictDate(map, "etaAt"),
    };
}

}  // namespace vorna
