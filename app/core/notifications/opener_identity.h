#pragma once

#include "notification_audience.h"

#include <functional>

class QWidget;

namespace vorna {

// What the notification and link openers need of the identity holder and of the role
// switch, which live above the core: the root widget provides one (tests their own).
struct OpenerIdentity final
{
    // Keeps nothing itself: one for the process.
    static constexpr bool keptAcrossUsers = true;

    // The audience of the role the user works in now.
    std::function<NotificationAudience()> current;
    // Asks the identity holder to read the identity again (not awaited).
    std::function<void()> refreshIdentity;
    // Offers the switch to another role, from context.
    std::function<void(QWidget *context)> switchRole;
};

// The provided OpenerIdentity above context; customer, nothing to refresh and no switch when
// none is provided.
NotificationAudience currentAudience(const QWidget *context);
void refreshIdentity(const QWidget *context);
void openSwitchRoleFrom(QWidget *context);

}  // namespace vorna
