#pragma once

#include "core/bloc/provider.h"
#include "core/bloc/subscription.h"
#include "core/user_type/user_type.h"
#include "core/widget/kit/vorna_icon.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace vorna {

// What the shells ask of the features above them. Each hook is a type that the feature
// which fills it registers (`registry.provideAppWide<ShellOrders>(…)`) and the shells look up
// (ShellHooks); a hook that nothing registered, or a function of it left empty, does nothing.
// A hook reads its holders on every call, so every user shares it.

// Who the shells work for, as the identity holder says.
struct ShellIdentity final
{
    UserType userType = UserType::customer;
    // The role without the administrator flag; member means agent mode.
    UserType displayUserType = UserType::customer;
    // The active role, the role the memberships give and the dealer, joined by "|"; none
    // unless the holder holds an identity.
    std::optional<QString> roleKey;
    QString userId;
    // Set while the holder says the user's business was deactivated.
    std::optional<QString> businessDeletedMessage;

    bool agentMode() const { return displayUserType == UserType::member; }
};

// An entry of the More catalogue as the counter sidebar lists it.
struct MoreTileSpec final
{
    QString id;
    VornaIcon icon;
    QString label;
    std::function<void(QWidget *context)> action;
    std::optional<QString> route;
    // The roles that see the tile, in the catalogue's order; none: every role.
    std::optional<std::vector<UserType>> visibleTo{};
};

struct MoreGroupSpec final
{
    QString id;
    QString title;
    std::vector<MoreTileSpec> tiles;
};

// The identity; without it the counter shell shows no chrome.
struct ShellIdentitySource final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<ShellIdentity()> current;
    // listener runs after every emission of the identity holder.
    std::function<Subscription(std::function<void()> listener)> listen;
    // The legacy identity refresh (acts only under its own conditions).
    std::function<void()> refresh;
};

// The session as the shells end or read it.
struct ShellSession final
{
    static constexpr bool keptAcrossUsers = true;
    // Signs out for good: tokens and data cleared, the sign-in page shown.
    std::function<void()> forceLogout;
    // A sign-in-as session is in force.
    std::function<bool()> impersonating;
};

// Registers the push sound for a user; the task throws when the server refuses.
struct ShellPushSound final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<QCoro::Task<void>(QString userId)> registerFor;
};

// Loads the saved addresses and makes their default the current address.
struct ShellSavedAddresses final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<QCoro::Task<void>()> load;
};

// The user's order list: loaded once per shell; the ongoing count drives the road strip.
struct ShellOrders final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<void()> load;
    std::function<int()> ongoingCount;
    std::function<Subscription(std::function<void()> listener)> listen;
};

// The unread count on the home tab, and the bell of the counter top bar.
struct ShellNotifications final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<void()> refreshUnreadCount;
    // The bar that places the bell takes it as its own child.
    std::function<QWidget *(QWidget *navigatorContext, QWidget *parent)> makeBell;
};

// The customer home's refresh, when the customer selects the home tab.
struct ShellCustomerHome final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<void()> refresh;
};

// The administrator's support badge, every 45 seconds while a shell lives.
struct ShellSupportBadge final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<void()> refresh;
    // The support tab's badge text; empty: no badge.
    std::function<QString()> badge{};
    // listener runs after every change of the count.
    std::function<Subscription(std::function<void()> listener)> listen{};
};

// Incoming links, each opened on the root navigator while it is mounted, from the shell's
// first frame (attach) until the shell goes (detach with the same owner).
struct ShellDeepLinks final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<void(const QObject *owner)> attach;
    std::function<void(const QObject *owner)> detach;
};

// The More catalogue.
struct ShellMoreCatalogue final
{
    static constexpr bool keptAcrossUsers = true;
    // The groups for the role, in the published order; none: the sidebar lists the quick
    // links of the tabs.
    std::function<std::vector<MoreGroupSpec>(QWidget *context, bool agentMode, UserType role)>
        groups;
    // Caches the More layout the server publishes; false when it could not.
    std::function<QCoro::Task<bool>()> cacheLayout;
};

// What the tab shell reacts to around its tabs (the account deletion's outcome), made once
// per shell and owned by it.
struct ShellMoreListeners final
{
    static constexpr bool keptAcrossUsers = true;
    std::function<void(QWidget *shell)> attach;
};

// The shells' view of the hooks registered above a widget, looked up once when it is made;
// what no hook fills does nothing (no identity: the default one, no orders: none under way).
class ShellHooks final
{
public:
    explicit ShellHooks(const QWidget *context);

    // Whether the identity is registered: the counter shell shows its chrome only then.
    bool hasIdentity() const { return m_identity != nullptr; }
    ShellIdentity identity() const;
    Subscription listenIdentity(std::function<void()> listener) const;
    void refreshIdentity() const;
    void forceLogout() const;
    bool impersonating() const;
    QCoro::Task<void> registerPushSound(QString userId) const;
    QCoro::Task<void> loadSavedAddresses() const;
    void loadMyOrders() const;
    int ongoingOrderCount() const;
    Subscription listenOrders(std::function<void()> listener) const;
    void refreshUnreadCount() const;
    void refreshCustomerHome() const;
    void refreshSupportBadge() const;
    QString supportBadge() const;
    Subscription listenSupportBadge(std::function<void()> listener) const;
    void attachDeepLinks(const QObject *owner) const;
    void detachDeepLinks(const QObject *owner) const;
    std::vector<MoreGroupSpec> moreGroups(QWidget *context, bool agentMode, UserType role) const;
    QCoro::Task<bool> cacheMoreLayout() const;
    void attachMoreListeners(QWidget *shell) const;
    // Null: the bar leaves the bell's place empty.
    QWidget *makeBell(QWidget *navigatorContext, QWidget *parent) const;

private:
    const ShellIdentitySource *m_identity;
    const ShellSession *m_session;
    const ShellPushSound *m_pushSound;
    const ShellSavedAddresses *m_addresses;
    const ShellOrders *m_orders;
    const ShellNotifications *m_notifications;
    const ShellCustomerHome *m_customerHome;
    const ShellSupportBadge *m_supportBadge;
    const ShellDeepLinks *m_deepLinks;
    const ShellMoreCatalogue *m_more;
    const ShellMoreListeners *m_moreListeners;
};

}  // namespace vorna
