#pragma once

#include "core/bloc/listener_list.h"
#include "core/bloc/provider.h"
#include "core/navigation/shell_hooks.h"
#include "core/user_type/user_type.h"

#include <memory>
#include <optional>

namespace vorna::test {

// The shells' hooks with one fixed identity (the shell never sees a role change) and a fixed
// count of orders under way that a test may change; they count the support badge's refreshes. Every other hook is
// there and does nothing.
class FakeShellHooks final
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

    explicit FakeShellHooks(Values values)
        : m_values(std::move(values))
    {
        m_identity.current = [this] {
            ShellIdentity identity;
            identity.userType = m_values.role;
            identity.displayUserType = m_values.display.value_or(m_values.role);
            identity.roleKey = userTypeName(m_values.role);
            identity.userId = m_values.userId;
            return identity;
        };
        m_orders.ongoingCount = [this] { return m_values.ongoingOrders; };
        m_orders.listen = [this](std::function<void()> listener) {
            return m_ordersChanged->add([listener = std::move(listener)](const int &) {
                listener();
            });
        };
        m_supportBadge.refresh = [this] { ++supportBadgeRefreshes; };
        m_supportBadge.badge = [this] { return m_badge; };
        m_supportBadge.listen = [this](std::function<void()> listener) {
            return m_badgeChanged->add(
                [listener = std::move(listener)](const QString &) { listener(); });
        };
    }
    FakeShellHooks(const FakeShellHooks &) = delete;
    FakeShellHooks &operator=(const FakeShellHooks &) = delete;

    // Provides every hook in root's scope, in place of those it had.
    void provideTo(QWidget *root)
    {
        ProviderScope &scope = ProviderScope::of(root);
        scope.provide(&m_identity);
        scope.provide(&m_session);
        scope.provide(&m_pushSound);
        scope.provide(&m_addresses);
        scope.provide(&m_orders);
        scope.provide(&m_notifications);
        scope.provide(&m_customerHome);
        scope.provide(&m_supportBadge);
        scope.provide(&m_deepLinks);
        scope.provide(&m_more);
    }

    // The orders under way change, and the shells listening hear of it.
    void setOngoingOrders(int count)
    {
        m_values.ongoingOrders = count;
        m_ordersChanged->notify(count);
    }

    // The support count changes, and the shells listening hear of it.
    void setSupportBadge(const QString &badge)
    {
        m_badge = badge;
        m_badgeChanged->notify(badge);
    }

    int supportBadgeRefreshes = 0;

private:
    Values m_values;
    ShellIdentitySource m_identity;
    ShellSession m_session;
    ShellPushSound m_pushSound;
    ShellSavedAddresses m_addresses;
    ShellOrders m_orders;
    std::shared_ptr<ListenerList<int>> m_ordersChanged = std::make_shared<ListenerList<int>>();
    ShellNotifications m_notifications;
    ShellCustomerHome m_customerHome;
    ShellSupportBadge m_supportBadge;
    QString m_badge;
    std::shared_ptr<ListenerList<QString>> m_badgeChanged =
        std::make_shared<ListenerList<QString>>();
    ShellDeepLinks m_deepLinks;
    ShellMoreCatalogue m_more;
};

}  // namespace vorna::test
