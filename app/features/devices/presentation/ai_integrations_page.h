#pragma once

#include "sessions_cubit.h"

#include "core/bloc/subscription.h"
#include "core/user_type/user_type.h"
#include "l10n/text_key.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class CusButton;
class KitText;
class ReadStateView;

// Using the account from an AI app: the connector address to copy, how to connect, what
// to ask in the user's role, and the connected AI apps with Disconnect.
class AiIntegrationsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AiIntegrationsPage(std::unique_ptr<SessionsCubit> cubit, QWidget *parent = nullptr);
    ~AiIntegrationsPage() override;

    SessionsCubit &cubit() const { return *m_cubit; }
    const QString &connectorAddress() const { return m_address; }
    CusButton *copyButton() const { return m_copy; }
    KitText *addressText() const { return m_addressText; }
    QList<KitText *> prompts() const { return m_prompts; }
    // The connected apps shown, by their titles.
    QStringList connectedApps() const;
    CusButton *adminButton() const { return m_admin; }
    ReadStateView *readState() const { return m_readState; }

    // The example requests of role, in order.
    static std::vector<TextKey> examplePrompts(UserType role);

private:
    QWidget *buildBody();
    void showRole();
    void showApps();
    QCoro::Task<void> copyAddress();
    QCoro::Task<void> open(QString address);
    QCoro::Task<void> disconnect(QString familyId);

    std::unique_ptr<SessionsCubit> m_cubit;
    QString m_address;
    bool m_inDirectory;
    UserType m_role = UserType::customer;
    KitText *m_addressText = nullptr;
    CusButton *m_copy = nullptr;
    QVBoxLayout *m_promptsBox = nullptr;
    QList<KitText *> m_prompts;
    ReadStateView *m_readState = nullptr;
    QVBoxLayout *m_apps = nullptr;
    CusButton *m_admin = nullptr;
    Subscription m_subscription;
    Subscription m_identity;
};

}  // namespace vorna
