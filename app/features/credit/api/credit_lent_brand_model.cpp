/*
 * Reads one brand's lent cylinders from JSON; a missing "out" counts as none lent.
 */
#include "credit_lent_brand_model.h"

#include "core/network/json_read.h"

namespace vorna {

CreditLentBrandModel CreditLentBrandModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    return {.brandId = text(map, "brandId"),
            .brandName = text(map, "brandName"),
            .out = strictWholeNumber(map, "out", 0)};
}

}  // namespace vorna
