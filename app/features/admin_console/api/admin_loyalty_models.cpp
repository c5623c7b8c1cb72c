#include "admin_loyalty_models.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

std::vector<AdminLoyaltyItem> loyaltyItems(const ordered_json &map)
{
    return json_read::objects(map, "items", [](const ordered_json &item) {
        return std::make_shared<const ordered_json>(item);
    });
}

qint64 loyaltyCount(const ordered_json &map, const char *key, qint64 fallback)
{
    return json_read::truncatedInteger(map, key).value_or(fallback);
}

}  // namespace

AdminLoyaltyCustomersPageModel AdminLoyaltyCustomersPageModel::fromMap(const ordered_json &map)
{
    return {.items = loyaltyItems(map),
            .page = loyaltyCount(map, "page", 1),
            .total = loyaltyCount(map, "total", 0),
            .hasMore = json_read::trueOnly(map, "hasMore")};
}

AdminLoyaltyGrantsPageModel AdminLoyaltyGrantsPageModel::fromMap(const ordered_json &map)
{
    return {.items = loyaltyItems(map),
            .page = loyaltyCount(map, "page", 1),
            .hasMore = json_read::trueOnly(map, "hasMore")};
}

AdminLoyaltyMerchantsModel AdminLoyaltyMerchantsModel::fromMap(const ordered_json &map)
{
    return {.items = loyaltyItems(map), .allCustomers = loyaltyCount(map, "allCustomers", 0)};
}

AdminLoyaltyBulkResult AdminLoyaltyBulkResult::fromMap(const ordered_json &map)
{
    return {.skipped = loyaltyCount(map, "skipped", 0)};
}

}  // namespace vorna
