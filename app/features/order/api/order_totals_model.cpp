/*
 * Reads the five sums of an order or quote from JSON, each on its own: grandTotal is taken as sent
 * and is not computed from or checked against the others.
 */
#include "order_totals_model.h"

#include "core/network/json_read.h"

namespace vorna {

OrderTotalsModel OrderTotalsModel::fromMap(const nlohmann::ordered_json &map)
{
    return {
        .subtotal = json_read::strictNumberAsInteger(map, "subtotal", 0),
        .deliveryCharge = json_read::strictNumberAsInteger(map, "deliveryCharge", 0),
        .exchangeCharge = json_read::strictNumberAsInteger(map, "exchangeCharge", 0),
        .discount = json_read::strictNumberAsInteger(map, "discount", 0),
        .grandTotal = json_read::strictNumberAsInteger(map, "grandTotal", 0),
    };
}

}  // namespace vorna
