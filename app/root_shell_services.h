#pragma once

#include "core/navigation/shell_services.h"

namespace vorna {

// The shells' view of the root widget's holders: the identity from ProfileCubit, the
// saved addresses copied into the current address, the push sound through MeRepository,
// the More layout through the public platform configuration, the unread count and the bell
// through NoticountCubit, the orders under way through OrderListCubit, a sign-in-as session through
// Impersonation. The holders are read from root's scope when first needed.
class RootShellServices final : public ShellServices
{
public:
    explicit RootShellServices(QWidget *root);

    ShellIdentity identity() const override;
    Subscription listenIdentity(std::function<void()> listener) override;
    void refreshIdentity() override;
    void forceLogout() override;
    bool impersonating() const override;
    void attachDeepLinks(const QObject *owner) override;
    void detachDeepLinks(const QObject *owner) override;
    QCoro::Task<void> registerPushSound(QString userId) override;
    QCoro::Task<void> loadSavedAddresses() override;
    void loadMyOrders() override;
    int ongoingOrderCount() const override;
    Subscription listenOrders(std::function<void()> listener) override;
    void refreshUnreadCount() override;
    void refreshCustomerHome() override;
    QCoro::Task<bool> cacheMoreLayout() override;
    QWidget *makeBell(QWidget *navigatorContext, QWidget *parent) override;

private:
    QWidget *m_root;
};

}  // namespace vorna
