/*
 * Fills the receiver's name and phone from a JSON object, both as text.
 */
#include "order_contact_model.h"

#include "core/network/json_read.h"

namespace vorna {

OrderContactModel OrderContactModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.name = json_read::text(map, "name"), .phone = json_read::text(map, "phone")};
}

}  // namespace vorna
