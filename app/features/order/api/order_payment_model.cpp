/*
 * Reads an order's payment from JSON, with the same fallback texts as the struct's own defaults.
 */
#include "order_payment_model.h"

#include "core/network/json_read.h"

namespace vorna {

OrderPaymentModel OrderPaymentModel::fromMap(const nlohmann::ordered_json &map)
{
    return {
        .method = json_read::textOr(map, "method", QStringLiteral("cash")),
        .state = json_read::textOr(map, "state", QStringLiteral("unpaid")),
    };
}

}  // namespace vorna
