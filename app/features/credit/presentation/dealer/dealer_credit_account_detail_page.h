#pragma once

#include "dealer_credit_account_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class AppBarButton;
class ConnectivityWrapper;
class CusAdaptiveSwitch;
class KitText;
class ReadStateView;
class RecordAmountCard;
class VornaAppBar;

// A dealer's page of one credit account: the contact with its call, the figures, the credit
// limit, the balance by brand, the pay-later switch, the payment and returned-empties cards and
// the ledger, and the export of its statement. Owns its holder. Once the account shows, a pull, a
// returning connection and the read after a write keep it on screen and report a failed read in a
// snack; a write that fails offers Retry, which sends the same entry with the same key.
class DealerCreditAccountDetailPage final : public QWidget
{
    Q_OBJECT

public:
    DealerCreditAccountDetailPage(std::unique_ptr<DealerCreditAccountCubit> cubit, QWidget *parent);
    ~DealerCreditAccountDetailPage() override;

    DealerCreditAccountCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    VornaAppBar *appBar() const { return m_appBar; }
    QWidget *list() const { return m_list; }
    // Null until the account shows.
    RecordAmountCard *paymentCard() const { return m_payment; }
    RecordAmountCard *emptiesCard() const { return m_empties; }
    CusAdaptiveSwitch *payLaterSwitch() const { return m_payLater; }
    QWidget *callRow() const { return m_call; }
    // Shown once the account shows; does nothing while an export runs.
    AppBarButton *exportButton() const { return m_export; }
    bool exporting() const { return m_exporting; }

private:
    void load();
    QCoro::Task<void> refresh();
    void show(const DealerCreditAccountState &state);
    void showDetail(const CreditAccountDetailModel &detail);
    // payment: a payment, else returned empties (for the snack's text).
    QCoro::Task<void> record(CreditRepository::Entry entry, bool payment);
    QCoro::Task<void> togglePayLater(bool on);
    QCoro::Task<void> call(QString phone);
    QCoro::Task<void> exportStatement(QString phone);

    std::unique_ptr<DealerCreditAccountCubit> m_cubit;
    VornaAppBar *m_appBar;
    QWidget *m_list;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    RecordAmountCard *m_payment = nullptr;
    RecordAmountCard *m_empties = nullptr;
    CusAdaptiveSwitch *m_payLater = nullptr;
    QWidget *m_call = nullptr;
    AppBarButton *m_export;
    bool m_exporting = false;
    Subscription m_subscription;
};

}  // namespace vorna
