#pragma once

#include "core/navigation/shell_services.h"
#include "core/user_type/user_type.h"

#include <optional>

namespace vorna::test {

// A shell's services with one fixed identity (the shell never sees a role change) and a
// fixed count of orders under way; they count the support badge's refreshes.
class FakeShellServices final : public ShellServices
{
public:
    struct Values
    {
        UserType role = UserType::customer;
        // Who the user acts as, where it differs from the role (an administrator's view).
        std::optional<UserType> display = std::nullopt;
        QString userId = {};
        int ongoingOrders = 0;
    };

    explicit FakeShellServices(Values values)
        : m_values(std::move(values))
    {}

    ShellIdentity identity() const override
    {
        ShellIdentity identity;
        identity.userType = m_values.role;
        identity.displayUserType = m_values.display.value_or(m_values.role);
        identity.roleKey = userTypeName(m_values.role);
        identity.userId = m_values.userId;
        return identity;
    }
    Subscription listenIdentity(std::function<void()>) override { return {}; }
    int ongoingOrderCount() const override { return m_values.ongoingOrders; }
    void refreshSupportBadge() override { ++supportBadgeRefreshes; }

    int supportBadgeRefreshes = 0;

private:
    Values m_values;
};

}  // namespace vorna::test
