#pragma once

#include "core/user_type/user_type.h"

#include <QString>

namespace vorna {

// The choices of the role page, in the order it shows them.
enum class VornaRole { customer, agent, merchant, admin };

// The stored name: "customer", "agent", "merchant", "admin".
QString vornaRoleName(VornaRole role);
// "VornaRole." and the name.
QString vornaRoleDebugName(VornaRole role);

// customer ↔ customer, agent ↔ member, merchant ↔ business, admin ↔ admin.
UserType userTypeOf(VornaRole role);
VornaRole vornaRoleOf(UserType type);

}  // namespace vorna
