/*
 * Reads one brand's cylinder counts from JSON. The total is taken from the answer and not summed
 * here, so it need not equal full + half + empty.
 */
#include "credit_brand_position_model.h"

#include "core/network/json_read.h"

namespace vorna {

CreditBrandPositionModel CreditBrandPositionModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    return {.brandName = text(map, "brandName"),
            .full = strictWholeNumber(map, "full", 0),
            .half = strictWholeNumber(map, "half", 0),
            .empty = strictWholeNumber(map, "empty", 0),
            .total = strictWholeNumber(map, "total", 0)};
}

}  // namespace vorna
