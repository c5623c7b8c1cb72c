#pragma once

#include "my_credit_account_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class BuyerBalanceCard;
class ConnectivityWrapper;
class CusButton;
class PagedListView;
class ReadStateView;
template <typename Row> class RowListModel;

// One of the customer's credit accounts: the balance with its settle button, the balance
// by brand, the dispute button and the ledger. Owns its holder. Once the account shows, a
// pull down, a returning connection and a write read it again without hiding it; a read
// that fails then keeps it and says so in a snack.
class MyCreditAccountPage final : public QWidget
{
    Q_OBJECT

public:
    MyCreditAccountPage(std::unique_ptr<MyCreditAccountCubit> cubit, QWidget *parent);
    ~MyCreditAccountPage() override;

    MyCreditAccountCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    QWidget *list() const { return m_list; }
    // Null until the account shows.
    BuyerBalanceCard *balanceCard() const { return m_balanceCard; }
    CusButton *disputeButton() const { return m_dispute; }
    // The ledger, painted: one row per entry in the platform's order.
    PagedListView *ledger() const { return m_ledger; }

private:
    void load();
    QCoro::Task<void> refresh();
    void showDetail(const CreditAccountDetailModel &detail);
    QCoro::Task<void> dispute();
    QCoro::Task<void> retryDispute();
    void showDisputeOutcome(const MyCreditAccountCubit::WriteOutcome &outcome);
    QCoro::Task<void> settle(CreditAccountModel account);
    QCoro::Task<void> retrySettle(QString dealer);
    void showSettleOutcome(const MyCreditAccountCubit::WriteOutcome &outcome,
                           const QString &dealer);

    std::unique_ptr<MyCreditAccountCubit> m_cubit;
    QWidget *m_list;
    QVBoxLayout *m_column;
    QWidget *m_accountSection;
    QVBoxLayout *m_accountColumn;
    PagedListView *m_ledger;
    RowListModel<CreditTransactionModel> *m_ledgerRows;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    BuyerBalanceCard *m_balanceCard = nullptr;
    CusButton *m_dispute = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
