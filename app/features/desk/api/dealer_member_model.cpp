/*
 * Builds a member from the server's JSON and picks the text shown for them.
 */
#include "dealer_member_model.h"

#include "core/network/json_read.h"

namespace vorna {

DealerMemberModel DealerMemberModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // The flag is checked but not kept: absent, null, true and false pass, while 1 or "yes"
    // throws.
    if (const nlohmann::ordered_json *onDuty = member(map, "onDuty");
        onDuty && !onDuty->is_boolean() && !onDuty->is_null())
        throw ModelFormatError("onDuty");
    return {.userId = text(map, "userId"),
            .role = text(map, "role"),
            .name = text(map, "name"),
            .phone = text(map, "phone"),
            .state = textOr(map, "state", QStringLiteral("active")),
            .vehicle = parseDeliveryVehicle(text(map, "vehicle"))};
}

QString DealerMemberModel::displayName() const
{
    // Only the test trims: a name with spaces around it comes back with them.
    return name.trimmed().isEmpty() ? phone : name;
}

}  // namespace vorna
