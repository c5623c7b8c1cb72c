/*
 * Reads an order document field by field into a plain value, handing nested parts to the models
 * that own them. The id key is settled first; the rest follows in one braced initialiser, so an
 * exception from a field leaves no half-read order behind.
 */
#include "order_v2_model.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

namespace {

// A nested record only when the key holds an object.
template <typename Record>
std::optional<Record> orderRecordIn(const ordered_json &map, const char *key)
{
    // A missing key, a null, a text or a list all end as an empty optional, which keeps "not sent"
    // apart from a record whose fields are empty.
    const ordered_json *value = json_read::member(map, key);
    if (!value || !value->is_object())
        return std::nullopt;
    return Record::fromMap(*value);
}

}  // namespace

OrderV2Model OrderV2Model::fromMap(const ordered_json &map)
{
    const ordered_json *underscoreId = json_read::member(map, "_id");
    // A null "_id" counts as absent: {"_id": null, "id": "a1"} gives "a1". When both hold a value,
    // "_id" wins.
    const bool hasUnderscoreId = underscoreId && !underscoreId->is_null();
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new field goes in the same place in both. A missing status reads as placed.
    return {
        .id = json_read::text(map, hasUnderscoreId ? "_id" : "id"),
        .orderNumber = json_read::text(map, "orderNumber"),
        .dealerId = json_read::text(map, "dealerId"),
        .status = json_read::textOr(map, "status", QStringLiteral("placed")),
        .dealerNameSnapshot = json_read::text(map, "dealerNameSnapshot"),
        .lines = json_read::objects(map, "lines", &OrderLineModel::fromMap),
        .totals = OrderTotalsModel::fromMap(json_read::object(map, "totals")),
        .delivery = OrderDeliveryModel::fromMap(json_read::object(map, "delivery")),
        .contact = OrderContactModel::fromMap(json_read::object(map, "contact")),
        .statusHistory =
            json_read::objects(map, "statusHistory", &OrderStatusHistoryEntry::fromMap),
        .placedAt = json_read::strictDate(map, "placedAt"),
        .completedAt = json_read::strictDate(map, "completedAt"),
        .assignedToUserId = json_read::optionalText(map, "assignedToUserId"),
        .payment = OrderPaymentModel::fromMap(json_read::object(map, "payment")),
        .cancellation = OrderCancellationModel::read(json_read::object(map, "cancellation")),
        .rating = OrderRatingModel::read(json_read::object(map, "rating")),
        .dealerContact = orderRecordIn<OrderContactInfoModel>(map, "dealerContact"),
        .assignedAgent = orderRecordIn<OrderContactInfoModel>(map, "assignedAgent"),
        .placedBy = orderRecordIn<PlacedByInfoModel>(map, "placedBy"),
    };
}

}  // namespace vorna
