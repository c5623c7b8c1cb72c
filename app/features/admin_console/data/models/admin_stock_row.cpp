/*
 * Reads the stock list into one row per element of "items". A missing count reads as 0 and a
 * fraction is cut, 7.8 to 7; a count sent as text throws, and then no list is returned.
 */
#include "admin_stock_row.h"

#include "admin_list_items.h"

namespace vorna {

AdminStockRow AdminStockRow::fromMap(const nlohmann::ordered_json &map)
{
    return AdminStockRow{.dealerId = json_read::text(map, "dealerId"),
                         .dealerName = json_read::text(map, "dealerName"),
                         .brandName = json_read::text(map, "brandName"),
                         .full = json_read::strictWholeNumber(map, "full", 0),
                         .empty = json_read::strictWholeNumber(map, "empty", 0),
                         .unreturned = json_read::strictWholeNumber(map, "unreturned", 0)};
}

std::vector<AdminStockRow> adminStockOf(const nlohmann::ordered_json &answer)
{
    return adminListItems(answer, "items", &AdminStockRow::fromMap);
}

}  // namespace vorna
