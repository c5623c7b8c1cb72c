/*
 * Reads one membership out of the account document, passing its capabilities through a filter for
 * boolean flags.
 */
#include "membership_model.h"

#include "core/network/json_read.h"

namespace vorna {

MembershipModel MembershipModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json *capabilities = json_read::member(map, "capabilities");
    return {
        .membershipId = json_read::text(map, "membershipId"),
        .dealerId = json_read::text(map, "dealerId"),
        .role = json_read::text(map, "role"),
        .capabilities = capabilities ? parseCapabilities(*capabilities) : Capabilities(),
    };
}

Capabilities MembershipModel::parseCapabilities(const nlohmann::ordered_json &value)
{
    Capabilities result;
    if (!value.is_object())
        return result;
    for (const auto &[key, flag] : value.items()) {
        // A flag of another kind is dropped, not stored as false: {"a": true, "b": 1} gives one
        // entry. The test also keeps get<bool> from throwing.
        if (flag.is_boolean())
            result.insert(QString::fromStdString(key), flag.get<bool>());
    }
    return result;
}

}  // namespace vorna
