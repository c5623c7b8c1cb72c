/*
 * Reads one ledger answer into its movements and balances, leaving the fields of each element to
 * that element's own fromMap.
 */
#include "stock_ledger_page_model.h"

#include "core/network/json_read.h"

namespace vorna {

StockLedgerPageModel StockLedgerPageModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    if (!map.is_object())
        throw ModelFormatError("answer");
    // Read for the type check alone: both values are dropped, but one of the wrong kind still
    // throws.
    strictNumberAsInteger(map, "limit", 0);
    strictNumberAsInteger(map, "total", 0);
    return {.items = objects(map, "items", &StockMovementModel::fromMap),
            .page = int(strictNumberAsInteger(map, "page", 1)),
            .hasMore = trueOnly(map, "hasMore"),
            .balances = objects(map, "balances", &StockBrandBalanceModel::fromMap)};
}

}  // namespace vorna
