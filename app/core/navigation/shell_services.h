#pragma once

#include "core/bloc/subscription.h"
#include "core/user_type/user_type.h"
#include "core/widget/kit/vorna_icon.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vorna {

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
};

struct MoreGroupSpec final
{
    QString id;
    QString title;
    std::vector<MoreTileSpec> tiles;
};

// What the shells need of the holders and features above them. The root widget provides
// one over its holders; every hook that a feature has not filled does nothing.
class ShellServices
{
public:
    virtual ~ShellServices() = default;

    virtual ShellIdentity identity() const = 0;
    // listener runs after every emission of the identity holder.
    virtual Subscription listenIdentity(std::function<void()> listener) = 0;
    // The legacy identity refresh (acts only under its own conditions).
    virtual void refreshIdentity() {}
    // Signs out for good: tokens and data cleared, the sign-in page shown.
    virtual void forceLogout() {}

    virtual bool impersonating() const { return false; }
    // Registers the push sound for userId; throws when the server refuses.
    virtual QCoro::Task<void> registerPushSound(QString userId);
    // Loads the saved addresses and makes their default the current address.
    virtual QCoro::Task<void> loadSavedAddresses();
    // The user's order list: asked once per shell; the ongoing count drives the road strip.
    virtual void loadMyOrders() {}
    virtual int ongoingOrderCount() const { return 0; }
    virtual Subscription listenOrders(std::function<void()> listener);
    // The unread count and the customer home's refresh, on the home tab.
    virtual void refreshUnreadCount() {}
    virtual void refreshCustomerHome() {}
    // The administrator's support badge, every 45 seconds while a shell lives.
    virtual void refreshSupportBadge() {}
    // Incoming links, each opened on the root navigator while it is mounted, from the
    // shell's first frame (attach) until the shell goes (detach with the same owner).
    virtual void attachDeepLinks(const QObject *owner) { Q_UNUSED(owner); }
    virtual void detachDeepLinks(const QObject *owner) { Q_UNUSED(owner); }
    // The groups of the More catalogue for the role, in the published order; none: the
    // sidebar lists the quick links of the tabs.
    virtual std::vector<MoreGroupSpec> moreGroups(QWidget *context, bool agentMode, UserType role);
    // Caches the More layout the server publishes; false when it could not.
    virtual QCoro::Task<bool> cacheMoreLayout();
    // The bell of the counter top bar; null: the bar leaves its place empty.
    virtual QWidget *makeBell(QWidget *navigatorContext, QWidget *parent);
};

}  // namespace vorna
