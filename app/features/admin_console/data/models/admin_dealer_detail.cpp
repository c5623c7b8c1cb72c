/*
 * Reads a merchant's summary; without a status it becomes "draft", which makes the merchant
 * neither active nor deleted to the model's own checks.
 */
#include "admin_dealer_detail.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

AdminDealerDetail AdminDealerDetail::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw ModelFormatError("dealer");
    return AdminDealerDetail{.code = json_read::text(map, "code"),
                             .displayName = json_read::text(map, "displayName"),
                             .status = json_read::textOr(map, "status", QStringLiteral("draft"))};
}

}  // namespace vorna
