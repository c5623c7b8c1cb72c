/*
 * Writes an identity as JSON and reads it back. Both identity kinds are written as plain objects
 * without a type tag, so fromJson tells them apart by their keys alone. A change to the keys of
 * either kind therefore also affects how stored data is recognised.
 */
#include "profile_state.h"

#include "core/network/json_read.h"
#include "core/user_type/user_type.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

ordered_json ProfileMinimal::toMap() const
{
    ordered_json capabilities = ordered_json::object();
    // QHash has no fixed order and ordered_json keeps the order of insertion, so equal grants may
    // be written in a different order.
    for (auto dealer = dealerCapabilities.cbegin(); dealer != dealerCapabilities.cend(); ++dealer) {
        ordered_json granted = ordered_json::object();
        for (auto entry = dealer->cbegin(); entry != dealer->cend(); ++entry)
            granted[entry.key().toStdString()] = entry.value();
        capabilities[dealer.key().toStdString()] = std::move(granted);
    }
    // Each inner pair starts with a string, which makes nlohmann build an object here and not an
    // array.
    return {
        {"id", id.toStdString()},
        {"name", name.toStdString()},
        {"status", status.toStdString()},
        {"phoneNumber", phoneNumber.toStdString()},
        {"isLinkedTo", isLinkedTo.toStdString()},
        {"admin", admin},
        {"userType", userType.toStdString()},
        {"dealerCapabilities", std::move(capabilities)},
    };
}

ProfileMinimal ProfileMinimal::fromMap(const ordered_json &map)
{
    QHash<QString, Capabilities> capabilities;
    for (const auto &[dealer, granted] : json_read::object(map, "dealerCapabilities").items())
        capabilities.insert(QString::fromStdString(dealer),
                            MembershipModel::parseCapabilities(granted));
    // The role goes through the enum and back, so an unknown name is not kept: it is replaced by
    // the name of the customer role.
    return {
        .id = json_read::text(map, "id"),
        .name = json_read::text(map, "name"),
        .status = json_read::text(map, "status"),
        .phoneNumber = json_read::text(map, "phoneNumber"),
        .isLinkedTo = json_read::text(map, "isLinkedTo"),
        .admin = json_read::trueOnly(map, "admin"),
        .userType = userTypeName(
            userTypeFromString(json_read::text(map, "userType")).value_or(UserType::customer)),
        .dealerCapabilities = std::move(capabilities),
    };
}

ordered_json ProfileState::toJson() const
{
    if (const auto *minimal = as<ProfileMinimal>())
        return minimal->toMap();
    if (const auto *success = as<ProfileSuccess>())
        return success->record.toMap();
    // Becomes JSON null, which fromJson answers with no state because it is not an object.
    return nullptr;
}

std::optional<ProfileState> ProfileState::fromJson(const ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    // Both keys are required. ProfileMinimal writes "id" and never "_id", so its own output cannot
    // be taken for a legacy record.
    if (json.contains("_id") && json.contains("accountCreatedDate"))
        return ProfileState{ProfileSuccess{ProfileResponseModel::fromMap(json)}};
    return ProfileState{ProfileMinimal::fromMap(json)};
}

}  // namespace vorna
