#pragma once

#include <QString>

#include <optional>

namespace vorna {

// The role the app works in; the order is the order roles are compared by position.
// business: a dealer's owner or manager; member: a dealer's delivery staff; customer:
// everyone else.
enum class UserType { admin, business, member, customer };

// The stored and sent form: "admin", "business", "member", "customer".
QString userTypeName(UserType type);
// "UserType." and the name.
QString userTypeDebugName(UserType type);

// The role a text names, lower-cased and trimmed; none for the empty text or no match
// (callers take customer then).
std::optional<UserType> userTypeFromString(const QString &text);

// A membership's role text fits the user type: "owner" and "manager" fit business,
// "delivery" fits member, any role fits admin and customer.
bool membershipRoleFits(const QString &role, UserType type);

// The working role of an account: admin with the flag; else business when a membership
// is "owner" or "manager"; else member when one is "delivery"; else customer.
// Memberships: any range of values with the text fields dealerId and role.
template <typename Memberships>
UserType resolveUserType(bool isPlatformAdmin, const Memberships &memberships)
{
    if (isPlatformAdmin)
        return UserType::admin;
    for (const UserType type : {UserType::business, UserType::member}) {
        for (const auto &membership : memberships) {
            if (membershipRoleFits(membership.role, type))
                return type;
        }
    }
    return UserType::customer;
}

// The dealer a role works for: the first membership that fits the role, else the first
// membership, else "".
template <typename Memberships>
QString dealerIdForUserType(const Memberships &memberships, UserType type)
{
    for (const auto &membership : memberships) {
        if (membershipRoleFits(membership.role, type))
            return membership.dealerId;
    }
    for (const auto &membership : memberships)
        return membership.dealerId;
    return {};
}

}  // namespace vorna
