/*
 * Reads the service area list into one row per element of "items"; a flag sent as 1 or as the text
 * "true" reads as false.
 */
#include "admin_service_area_row.h"

#include "admin_list_items.h"

namespace vorna {

AdminServiceAreaRow AdminServiceAreaRow::fromMap(const nlohmann::ordered_json &map)
{
    return AdminServiceAreaRow{.dealerId = json_read::text(map, "dealerId"),
                               .dealerName = json_read::text(map, "dealerName"),
                               .hasServiceArea = json_read::trueOnly(map, "hasServiceArea")};
}

std::vector<AdminServiceAreaRow> adminServiceAreasOf(const nlohmann::ordered_json &answer)
{
    return adminListItems(answer, "items", &AdminServiceAreaRow::fromMap);
}

}  // namespace vorna
