/*
 * Fills a contact from a JSON object; logoUrl is the one field that can be none, the other four
 * are read as plain text.
 */
#include "order_contact_info_model.h"

#include "core/network/json_read.h"

namespace vorna {

OrderContactInfoModel OrderContactInfoModel::fromMap(const nlohmann::ordered_json &map)
{
    return {
        .name = json_read::text(map, "name"),
        .phone = json_read::text(map, "phone"),
        .email = json_read::text(map, "email"),
        .address = json_read::text(map, "address"),
        .logoUrl = json_read::optionalText(map, "logoUrl"),
    };
}

}  // namespace vorna
