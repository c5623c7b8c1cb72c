/*
 * Reads one page of orders from JSON, each item through OrderV2Model::fromMap; page and total go
 * through the strict number reader.
 */
#include "order_list_page.h"

#include "core/network/json_read.h"

namespace vorna {

OrderListPage OrderListPage::fromMap(const nlohmann::ordered_json &map)
{
    return {
        .items = json_read::objects(map, "items", &OrderV2Model::fromMap),
        .page = json_read::strictNumberAsInteger(map, "page", 1),
        .total = json_read::strictNumberAsInteger(map, "total", 0),
        .hasMore = json_read::trueOnly(map, "hasMore"),
    };
}

}  // namespace vorna
