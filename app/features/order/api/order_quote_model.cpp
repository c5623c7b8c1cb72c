/*
 * Reads a priced basket from JSON: the dealer's id and name come from the nested "dealer" object,
 * while lines and totals are read by their own models.
 */
#include "order_quote_model.h"

#include "core/network/json_read.h"

namespace vorna {

OrderQuoteModel OrderQuoteModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json &dealer = json_read::object(map, "dealer");
    return {
        .dealerId = json_read::text(dealer, "id"),
        .dealerDisplayName = json_read::text(dealer, "displayName"),
        .lines = json_read::objects(map, "lines", &OrderLineModel::fromMap),
        .totals = OrderTotalsModel::fromMap(json_read::object(map, "totals")),
    };
}

}  // namespace vorna
