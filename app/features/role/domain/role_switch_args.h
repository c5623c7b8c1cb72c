#pragma once

#include "vorna_role.h"

#include "features/auth/api/membership_model.h"

#include <vector>

namespace vorna {

struct MeResponseModel;

// What the role page needs in switch mode: the role the user works in now and what the
// account document allows.
struct RoleSwitchArgs final
{
    VornaRole currentRole = VornaRole::customer;
    // Some membership has the role "delivery".
    bool hasDeliveryMembership = false;
    // Some membership has the role "owner" or "manager".
    bool hasManagingMembership = false;
    bool isPlatformAdmin = false;
    std::vector<MembershipModel> memberships{};

    static RoleSwitchArgs from(VornaRole currentRole, const MeResponseModel &me);

    // The dealer the role works for (dealerIdForUserType of its user type).
    QString dealerIdFor(VornaRole role) const;
    // Whether the account may not take the role: agent without a delivery membership,
    // merchant without an owner or manager one, admin without the flag.
    bool locks(VornaRole role) const;

    bool operator==(const RoleSwitchArgs &) const = default;
};

}  // namespace vorna
