/*
 * Lets notification code ask for the user's role, or act on it, through the ActiveRole provided
 * around a widget. Without one, or with its callback unset, the audience is customer and the two
 * actions do nothing.
 */
#include "active_role.h"

#include "core/bloc/provider.h"

namespace vorna {

NotificationAudience currentAudience(const QWidget *context)
{
    const ActiveRole *role = ProviderScope::find<ActiveRole>(context);
    return role && role->current ? role->current() : NotificationAudience::customer;
}

void refreshIdentity(const QWidget *context)
{
    const ActiveRole *role = ProviderScope::find<ActiveRole>(context);
    if (role && role->refreshIdentity)
        role->refreshIdentity();
}

void openSwitchRoleFrom(QWidget *context)
{
    const ActiveRole *role = ProviderScope::find<ActiveRole>(context);
    if (role && role->switchRole)
        role->switchRole(context);
}

}  // namespace vorna
