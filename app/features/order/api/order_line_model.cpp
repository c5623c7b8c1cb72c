/*
 * Reads an order line from JSON and builds the smaller form that a request sends. The two are not
 * inverses: toIntentMap() leaves out the prices, the total and the brand name. isGoodsKind() alone
 * decides which kinds are goods.
 */
#include "order_line_model.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

OrderLineModel OrderLineModel::fromMap(const ordered_json &map)
{
    return {
        .kind = json_read::text(map, "kind"),
        .qty = json_read::strictNumberAsInteger(map, "qty", 1),
        .unitPrice = json_read::strictNumberAsInteger(map, "unitPrice", 0),
        .lineTotal = json_read::strictNumberAsInteger(map, "lineTotal", 0),
        .brandId = json_read::optionalText(map, "brandId"),
        .brandNameSnapshot = json_read::text(map, "brandNameSnapshot"),
        .returnedBrandId = json_read::optionalText(map, "returnedBrandId"),
    };
}

ordered_json OrderLineModel::toIntentMap() const
{
    ordered_json intent = ordered_json::object();
    intent["kind"] = kind.toStdString();
    // An unset brand leaves its key out instead of sending null.
    if (brandId)
        intent["brandId"] = brandId->toStdString();
    intent["qty"] = qty;
    if (returnedBrandId)
        intent["returnedBrandId"] = returnedBrandId->toStdString();
    return intent;
}

bool OrderLineModel::isGoods() const
{
    return isGoodsKind(kind);
}

bool OrderLineModel::isGoodsKind(const QString &kind)
{
    // The match is exact, so a kind not listed here counts as no goods.
    return kind == u"new_cylinder" || kind == u"refill_exchange" || kind == u"half_refill";
}

}  // namespace vorna
