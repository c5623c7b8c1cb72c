/*
 * Reads an order's cancellation from JSON. read() yields a record only when reasonCode can be read
 * as a text, then leaves all three fields to fromMap(), which makes no such check.
 */
#include "order_cancellation_model.h"

#include "core/network/json_read.h"

namespace vorna {

OrderCancellationModel OrderCancellationModel::fromMap(const nlohmann::ordered_json &map)
{
    return {
        .reasonCode = json_read::text(map, "reasonCode"),
        .note = json_read::text(map, "note"),
        .byRole = json_read::optionalText(map, "byRole"),
    };
}

std::optional<OrderCancellationModel>
OrderCancellationModel::read(const nlohmann::ordered_json &value)
{
    if (!json_read::optionalText(value, "reasonCode"))
        return std::nullopt;
    return fromMap(value);
}

}  // namespace vorna
