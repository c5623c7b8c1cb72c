/*
 * Reads the customer from one flat JSON object; the phone lookup and the till's regulars both go
 * through this reader.
 */
#include "counter_customer.h"

#include "core/network/json_read.h"

namespace vorna {

CounterCustomer CounterCustomer::fromMap(const nlohmann::ordered_json &map)
{
    return {.name = json_read::text(map, "name"),
            .address = json_read::text(map, "address"),
            .kind = json_read::optionalText(map, "kind"),
            .brandId = json_read::optionalText(map, "brandId"),
            .qty = json_read::truncatedInteger(map, "qty")};
}

}  // namespace vorna
