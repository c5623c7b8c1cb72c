/*
 * Reads one history record, its status text converting implicitly into an OrderStatus.
 */
#include "order_status_history_entry.h"

#include "core/network/json_read.h"

namespace vorna {

OrderStatusHistoryEntry OrderStatusHistoryEntry::fromMap(const nlohmann::ordered_json &map)
{
    return {.status = json_read::text(map, "status"), .at = json_read::strictDate(map, "at")};
}

}  // namespace vorna
