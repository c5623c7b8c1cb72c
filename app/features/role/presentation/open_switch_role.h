#pragma once

#include "features/role/domain/vorna_role.h"

#include <QCoro/QCoroTask>

#include <chrono>

class QWidget;

namespace vorna {

class ActiveRole;

// How long the account fetch may take before the loader shows.
inline constexpr std::chrono::milliseconds kSwitchRoleLoaderDelay{250};

// The role the user works in, as the role page names it: admin when the active role is
// admin, otherwise from the role shown.
VornaRole currentVornaRole(const ActiveRole &activeRole);

// Opens the role page in switch mode for the signed-in user: fetches the account document
// (GET "/me"), showing the flame loader when that takes longer than 250 ms, then pushes
// "/RolePage" with the RoleSwitchArgs, or shows the error snack when the fetch fails.
// Does nothing more once context is gone. Reads the active role from the scope above
// context.
QCoro::Task<void> openSwitchRole(QWidget *context);

}  // namespace vorna
