/*
 * Converts the role page's choices to and from names and the application's user types. Two of the
 * pairs differ in wording: agent goes with member and merchant with business. A value outside the
 * enum falls back to customer. The switches have no default case, so compiler warnings can point
 * out a new enumerator that was left out here.
 */
#include "vorna_role.h"

namespace vorna {

QString vornaRoleName(VornaRole role)
{
    switch (role) {
    case VornaRole::customer:
        return QStringLiteral("customer");
    case VornaRole::agent:
        return QStringLiteral("agent");
    case VornaRole::merchant:
        return QStringLiteral("merchant");
    case VornaRole::admin:
        return QStringLiteral("admin");
    }
    return QStringLiteral("customer");
}

QString vornaRoleDebugName(VornaRole role)
{
    return QStringLiteral("VornaRole.") + vornaRoleName(role);
}

UserType userTypeOf(VornaRole role)
{
    switch (role) {
    case VornaRole::customer:
        return UserType::customer;
    case VornaRole::agent:
        return UserType::member;
    case VornaRole::merchant:
        return UserType::business;
    case VornaRole::admin:
        return UserType::admin;
    }
    return UserType::customer;
}

VornaRole vornaRoleOf(UserType type)
{
    switch (type) {
    case UserType::customer:
        return VornaRole::customer;
    case UserType::member:
        return VornaRole::agent;
    case UserType::business:
        return VornaRole::merchant;
    case UserType::admin:
        return VornaRole::admin;
    }
    return VornaRole::customer;
}

}  // namespace vorna
