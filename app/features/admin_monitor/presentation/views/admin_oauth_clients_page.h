#pragma once

#include "features/admin_monitor/presentation/cubit/admin_oauth_clients_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class KitText;
class ReadStateView;
class VornaTextButton;

// "AI app registrations": who is connected through an AI app now, every registered client
// with its client id (selectable, for copying), where it returns to and when it registered,
// a Delete that asks first, and Load more for the next 50.
class AdminOAuthClientsPage final : public QWidget
{
    Q_OBJECT

public:
    AdminOAuthClientsPage(std::unique_ptr<AdminOAuthClientsCubit> cubit, QWidget *parent);
    ~AdminOAuthClientsPage() override;

    AdminOAuthClientsCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    // The heading over the clients, "Registered apps (n)".
    KitText *registeredTitle() const { return m_registered; }
    // The delete buttons of the cards shown, in order.
    const QList<VornaTextButton *> &deleteButtons() const { return m_deleteButtons; }
    VornaTextButton *loadMoreButton() const { return m_loadMore; }

    // The loaded state drawn under the skeleton while loading.
    static const AdminOAuthClientsState &placeholder();

private:
    void show(const AdminOAuthClientsState &state);
    QCoro::Task<void> confirmAndDelete(AdminOAuthClientModel client);
    QCoro::Task<void> loadMore();
    QCoro::Task<void> refresh();

    std::unique_ptr<AdminOAuthClientsCubit> m_cubit;
    QWidget *m_list;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    KitText *m_registered = nullptr;
    VornaTextButton *m_loadMore = nullptr;
    QList<VornaTextButton *> m_deleteButtons;
    Subscription m_subscription;
};

}  // namespace vorna
