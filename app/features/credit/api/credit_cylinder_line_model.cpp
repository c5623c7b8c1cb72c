/*
 * Reads one brand line of a ledger entry, preferring the name stored with the entry.
 */
#include "credit_cylinder_line_model.h"

#include "core/network/json_read.h"

namespace vorna {

CreditCylinderLineModel CreditCylinderLineModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // Only a missing or null snapshot falls back to "brandName"; an empty one is kept.
    const nlohmann::ordered_json *snapshot = member(map, "brandNameSnapshot");
    return {.brandName = snapshot && !snapshot->is_null() ? text(map, "brandNameSnapshot")
                                                          : text(map, "brandName"),
            .type = textOr(map, "type", QStringLiteral("full")),
            .qty = strictWholeNumber(map, "qty", 0)};
}

}  // namespace vorna
