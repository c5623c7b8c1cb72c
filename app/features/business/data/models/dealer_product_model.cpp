/*
 * Reads a product from JSON so that one odd field does not cost the whole item, and makes copies
 * that differ in the sale flag.
 */
#include "dealer_product_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vorna {

namespace {

// Only a JSON number counts: the text "12.5" is not converted and gives 0.
double lenientNumber(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value || !value->is_number())
        return 0;
    const double number = value->get<double>();
    return std::isfinite(number) ? number : 0;
}

}  // namespace

DealerProductModel DealerProductModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.id = json_read::text(map, "id"),
            .name = json_read::text(map, "name"),
            .category = json_read::text(map, "category"),
            .price = lenientNumber(map, "price"),
            .stock = json_read::truncatedInteger(map, "stock").value_or(0),
            .isOnSale = json_read::trueOnly(map, "isOnSale")};
}

// Starts from a full copy, so a field added to the model is carried over without a change here.
DealerProductModel DealerProductModel::copyWith(bool onSale) const
{
    DealerProductModel copy = *this;
    copy.isOnSale = onSale;
    return copy;
}

}  // namespace vorna
