#pragma once

#include "features/auth/api/membership_model.h"
#include "features/auth/api/profile_response_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QHash>
#include <QString>

#include <optional>
#include <variant>

namespace vorna {

// Signed out, or nothing restored.
struct ProfileInitial final
{
};
// The legacy record is loading.
struct ProfileLoading final
{
};
// The legacy identity of the older API.
struct ProfileSuccess final
{
    ProfileResponseModel record;
};
// The identity of the current API.
struct ProfileMinimal final
{
    QString id;
    QString name;
    // The role the memberships alone give, or the one chosen in the role switch.
    QString status;
    QString phoneNumber;
    // The dealer the user works for in the current role; empty for none.
    QString isLinkedTo;
    bool admin = false;
    // The active role's name.
    QString userType;
    // Dealer id to what that dealer grants.
    QHash<QString, Capabilities> dealerCapabilities;

    nlohmann::ordered_json toMap() const;
    // Lenient: texts "" when missing, admin only for true, an unknown role "customer".
    static ProfileMinimal fromMap(const nlohmann::ordered_json &map);
};
// The legacy record says the business was deactivated.
struct ProfileBusinessDeleted final
{
    QString message;
};
// The legacy refresh failed.
struct ProfileError final
{
};

// The identity holder's state. No value equality: every emission notifies.
struct ProfileState final
{
    std::variant<ProfileInitial, ProfileLoading, ProfileSuccess, ProfileMinimal,
                 ProfileBusinessDeleted, ProfileError>
        value;

    template <typename T> const T *as() const { return std::get_if<T>(&value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(value); }
    // ProfileMinimal or ProfileSuccess.
    bool isIdentity() const { return is<ProfileMinimal>() || is<ProfileSuccess>(); }

    // The persisted form of an identity; null for any other state.
    nlohmann::ordered_json toJson() const;
    // A stored legacy record (with "_id" and "accountCreatedDate") or a ProfileMinimal;
    // none when it cannot be read.
    static std::optional<ProfileState> fromJson(const nlohmann::ordered_json &json);
};

}  // namespace vorna
