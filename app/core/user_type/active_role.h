#pragma once

#include "user_type.h"

#include <QString>

#include <functional>

namespace vorna {

// The role the signed-in user works in now, as the identity holder tells it. The root widget
// provides it, so that a feature's pages read the role without the holder's type.
struct ActiveRole final
{
    // The active role's name with the administrator flag; "customer" when there is none.
    std::function<QString()> userTypeAsString{};

    // An unreadable or missing role counts as customer.
    UserType userType() const;
};

}  // namespace vorna
