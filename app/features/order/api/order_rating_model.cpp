/*
 * Reads an order's rating from JSON. read() treats a missing or null "stars" as no rating and
 * leaves any other value to the strict number reader in fromMap().
 */
#include "order_rating_model.h"

#include "core/network/json_read.h"

namespace vorna {

OrderRatingModel OrderRatingModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.stars = json_read::strictNumberAsInteger(map, "stars", 0)};
}

std::optional<OrderRatingModel> OrderRatingModel::read(const nlohmann::ordered_json &value)
{
    const nlohmann::ordered_json *stars = json_read::member(value, "stars");
    if (!stars || stars->is_null())
        return std::nullopt;
    return fromMap(value);
}

}  // namespace vorna
