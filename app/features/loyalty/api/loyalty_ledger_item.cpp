#include "loyalty_ledger_item.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"

namespace vorna {

LoyaltyLedgerItem LoyaltyLedgerItem::fromMap(const nlohmann::ordered_json &map)
{
    QDateTime at =
        parseUtcFromApi(json_read::text(map, "occurredAt")).value_or(Clock::current().now());
    return {.kind = json_read::text(map, "kind"),
            .points = json_read::strictNumberAsInteger(map, "points", 0),
            .occurredAt = std::move(at),
            .note = json_read::text(map, "note")};
}

}  // namespace vorna
