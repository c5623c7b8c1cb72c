/*
 * Condenses the account document into the flags and memberships the role page asks about. from()
 * tests the memberships once per kind, and locks() later reads only those flags. dealerIdFor()
 * still needs the full membership list, so it is copied along.
 */
#include "role_switch_args.h"

#include "features/auth/api/me_response_model.h"

#include <algorithm>

namespace vorna {

RoleSwitchArgs RoleSwitchArgs::from(VornaRole currentRole, const MeResponseModel &me)
{
    const auto hasRole = [&me](UserType type) {
        return std::any_of(me.memberships.begin(), me.memberships.end(),
                           [type](const MembershipModel &membership) {
                               return membershipRoleFits(membership.role, type);
                           });
    };
    // An account with one membership that fits UserType::member gets hasDeliveryMembership true;
    // unless another fits business, locks() then holds back merchant.
    return {.currentRole = currentRole,
            .hasDeliveryMembership = hasRole(UserType::member),
            .hasManagingMembership = hasRole(UserType::business),
            .isPlatformAdmin = me.isPlatformAdmin(),
            .memberships = me.memberships};
}

QString RoleSwitchArgs::dealerIdFor(VornaRole role) const
{
    return dealerIdForUserType(memberships, userTypeOf(role));
}

bool RoleSwitchArgs::locks(VornaRole role) const
{
    switch (role) {
    case VornaRole::customer:
        return false;
    case VornaRole::agent:
        return !hasDeliveryMembership;
    case VornaRole::merchant:
        return !hasManagingMembership;
    case VornaRole::admin:
        return !isPlatformAdmin;
    }
    return false;
}

}  // namespace vorna
