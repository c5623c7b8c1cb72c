/*
 * Makes a customer from one JSON object by reading three keys as text, without checking that an id
 * is there.
 */
#include "business_support_customer_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

BusinessSupportCustomerModel
BusinessSupportCustomerModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.id = json_read::text(map, "id"),
            .name = json_read::text(map, "name"),
            .phone = json_read::text(map, "phone")};
}

}  // namespace vorna
