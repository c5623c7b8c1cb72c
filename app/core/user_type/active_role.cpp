/*
 * Parses the user's role text into a UserType, falling back to customer.
 */
#include "active_role.h"

namespace vorna {

UserType ActiveRole::userType() const
{
    if (!userTypeAsString)
        return UserType::customer;
    return userTypeFromString(userTypeAsString()).value_or(UserType::customer);
}

}  // namespace vorna
