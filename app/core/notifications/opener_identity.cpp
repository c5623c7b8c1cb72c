/*
 * Looks up the OpenerIdentity provided above the widget on each call and forwards to its
 * callbacks; a missing provider and an unset callback are treated alike, as the customer audience
 * or as nothing to do.
 */
#include "opener_identity.h"

#include "core/bloc/provider.h"

namespace vorna {

NotificationAudience currentAudience(const QWidget *context)
{
    const OpenerIdentity *role = ProviderScope::find<OpenerIdentity>(context);
    return role && role->current ? role->current() : NotificationAudience::customer;
}

void refreshIdentity(const QWidget *context)
{
    const OpenerIdentity *role = ProviderScope::find<OpenerIdentity>(context);
    if (role && role->refreshIdentity)
        role->refreshIdentity();
}

void openSwitchRoleFrom(QWidget *context)
{
    const OpenerIdentity *role = ProviderScope::find<OpenerIdentity>(context);
    if (role && role->switchRole)
        role->switchRole(context);
}

}  // namespace vorna
