/*
 * Builds one stock movement from a JSON object, with fallbacks for the id, the direction and the
 * time.
 */
#include "stock_movement_model.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"

namespace vorna {

StockMovementModel StockMovementModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // Both are looked up first so that a missing or null key gives none, which stays different
    // from a price of 0 or an order id that is an empty text.
    const nlohmann::ordered_json *total = member(map, "totalPrice");
    const nlohmann::ordered_json *order = member(map, "orderId");
    // The result is checked before use, so a movement leaves here with a valid time. Two reads of
    // the same unreadable answer can therefore differ in occurredAt and compare unequal.
    QDateTime occurredAt = QDateTime::fromString(text(map, "occurredAt"), Qt::ISODateWithMs);
    if (!occurredAt.isValid())
        occurredAt = Clock::current().now();
    // Only a missing or null "id" moves on to "_id"; an "id" that is present but empty is kept.
    return {.id = member(map, "id") && !member(map, "id")->is_null() ? text(map, "id")
                                                                     : text(map, "_id"),
            .brandId = text(map, "brandId"),
            .brandNameSnapshot = text(map, "brandNameSnapshot"),
            .direction = textOr(map, "direction", QStringLiteral("out")),
            .qtyFull = strictNumberAsInteger(map, "qtyFull", 0),
            .qtyHalf = strictNumberAsInteger(map, "qtyHalf", 0),
            .qtyEmpty = strictNumberAsInteger(map, "qtyEmpty", 0),
            .totalPrice = total && !total->is_null()
                              ? std::optional(strictNumberAsInteger(map, "totalPrice", 0))
                              : std::nullopt,
            .counterpartyLabel = text(map, "counterpartyLabel"),
            .orderId =
                order && !order->is_null() ? std::optional(text(map, "orderId")) : std::nullopt,
            .note = text(map, "note"),
            .occurredAt = occurredAt};
}

}  // namespace vorna
