/*
 * Turns one brand's stock balance from JSON into a model, field by field, keeping an unset alert
 * threshold apart from one of 0.
 */
#include "stock_brand_balance_model.h"

#include "core/network/json_read.h"

namespace vorna {

StockBrandBalanceModel StockBrandBalanceModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // Looked up before the number is read because 0 is a real threshold: missing or null gives
    // none, so isLow() stays false, while 0 makes it true once full is 0.
    const nlohmann::ordered_json *threshold = member(map, "lowStockThreshold");
    return {.brandId = text(map, "brandId"),
            .brandName = text(map, "brandName"),
            .full = strictNumberAsInteger(map, "full", 0),
            .half = strictNumberAsInteger(map, "half", 0),
            .empty = strictNumberAsInteger(map, "empty", 0),
            .lowStockThreshold =
                threshold && !threshold->is_null()
                    ? std::optional(strictNumberAsInteger(map, "lowStockThreshold", 0))
                    : std::nullopt,
            .onSale = unlessFalse(map, "onSale"),
            .sellsNew = trueOnly(map, "sellsNew"),
            .purchaseQty = strictNumberAsInteger(map, "purchaseQty", 0),
            .purchaseAmount = strictNumberAsInteger(map, "purchaseAmount", 0)};
}

}  // namespace vorna
