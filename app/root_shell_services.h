#pragma once

#include "core/navigation/shell_services.h"

namespace vorna {

// The shells' view of the root widget's holders: the identity from ProfileCubit, the
// saved addresses copied into the current address, the push sound through MeRepository,
// the More layout through the public platform configuration.
// The holders are read from root's scope when first needed.
class RootShellServices final : public ShellServices
{
public:
    explicit RootShellServices(QWidget *root);

    ShellIdentity identity() const override;
    Subscription listenIdentity(std::function<void()> listener) override;
    void refreshIdentity() override;
    void forceLogout() override;
    QCoro::Task<void> registerPushSound(QString userId) override;
    QCoro::Task<void> loadSavedAddresses() override;
    QCoro::Task<bool> cacheMoreLayout() override;

private:
    QWidget *m_root;
};

}  // namespace vorna
