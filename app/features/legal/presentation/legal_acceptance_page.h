#pragma once

#include "features/legal/api/legal_gate_checker.h"
#include "features/legal/legal_account_hooks.h"

#include "features/auth/api/me_response_model.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class CusButton;
class LegalCubit;
class LegalDocumentCard;
class LegalDocumentList;
class ReadStateView;
class VornaAppBar;
struct LegalState;

// The blocking page of the legal gate: every document still to accept, each with its accept
// button; it is left only by accepting them all (on to the name gate or the shell), by
// logging out or by deleting the account. Back is blocked and the header has no back button.
class LegalAcceptancePage final : public QWidget
{
    Q_OBJECT

public:
    // me: the account document of a sign-in, for the name gate afterwards; none after a
    // launch. The page owns cubit, which is already loading.
    LegalAcceptancePage(std::optional<MeResponseModel> me, std::unique_ptr<LegalCubit> cubit,
                        LegalAccountHooks hooks, QWidget *parent);
    ~LegalAcceptancePage() override;

    LegalCubit &cubit() const { return *m_cubit; }
    VornaAppBar *appBar() const { return m_appBar; }
    ReadStateView *stateView() const { return m_state; }
    const std::vector<LegalDocumentCard *> &cards() const;
    CusButton *logoutLink() const { return m_logout; }
    CusButton *deleteLink() const { return m_delete; }
    // The key of the document whose acceptance runs; empty when none.
    const QString &busyKey() const;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void readTexts();
    void show(const LegalState &state);
    void afterAcceptance();
    void leave();
    void goToShell();
    void confirmLogout();
    QCoro::Task<void> runConfirmLogout();
    void confirmDeleteAccount();
    QCoro::Task<void> runConfirmDeleteAccount();
    void onDeletion(LegalAccountHooks::Deletion deletion, const QString &message);
    // The local end of the session, also when the page is gone by then; the page, while it is
    // there, then forgets the identity and goes to the first-run language page.
    static QCoro::Task<void> signOut(QPointer<LegalAcceptancePage> page, bool revoke);
    void finishSignOut();
    void setDeletionRunning(bool running);

    std::optional<MeResponseModel> m_me;
    std::unique_ptr<LegalCubit> m_cubit;
    LegalAccountHooks m_hooks;
    VornaAppBar *m_appBar;
    ReadStateView *m_state;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    LegalDocumentList *m_documents;
    QWidget *m_links;
    CusButton *m_logout;
    CusButton *m_delete;
    bool m_deletionRunning = false;
    // The name page was opened over this one after the last acceptance.
    bool m_nameGateOpened = false;
    Subscription m_subscription;
};

}  // namespace vorna
