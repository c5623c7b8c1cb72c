#pragma once

#include "dealer_credit_account_cubit.h"

#include "features/credit/domain/credit_sheet_rules.h"

#include "core/bloc/subscription.h"
#include "l10n/text_key.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace vorna {

class AppBarButton;
class ConnectivityWrapper;
class CusAdaptiveSwitch;
class KitText;
class LentCylindersCard;
class PagedListView;
template <typename Row> class RowListModel;
class ReadStateView;
class RecordAmountCard;
class SectionLabel;
class SendInvoiceCard;
class VornaAppBar;

// A dealer's page of one credit account: the contact with its call, the reminder to send, the
// figures, the credit limit, the balance by brand, the cylinders lent, the pay-later switch, the
// payment and returned-empties cards and the ledger; in the app bar a new entry and the export of
// the statement. Owns its holder. Once the account shows, a pull, a returning connection and the
// read after a write keep it on screen and report a failed read in a snack. Each press or sheet
// answer makes one entry with its key; a write that fails offers Retry, which sends the same
// entry with the same key, and a card pressed again with the same figure after a failure does
// too.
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
    LentCylindersCard *lentCard() const { return m_lent; }
    SendInvoiceCard *invoiceCard() const { return m_invoice; }
    // Shown once the account shows.
    AppBarButton *addEntryButton() const { return m_addEntry; }
    QWidget *callRow() const { return m_call; }
    // The ledger, painted: one row per entry in the platform's order.
    PagedListView *ledger() const { return m_ledger; }
    // Shown once the account shows; does nothing while an export runs.
    AppBarButton *exportButton() const { return m_export; }
    bool exporting() const { return m_exporting; }

private:
    void load();
    QCoro::Task<void> refresh();
    void show(const DealerCreditAccountState &state);
    void showDetail(const CreditAccountDetailModel &detail);
    void showAccount(const CreditAccountDetailModel &detail);
    void showLedger(const CreditAccountDetailModel &detail);
    // A card's figure: the entry that failed with the same figure again, else a new one.
    void recordFigure(bool payment, qint64 figure);
    // The card's pending entry (payment, else returned empties), and its end on the card.
    QCoro::Task<void> recordCardEntry(bool payment);
    // An entry a sheet answered; saved: the success snack's text.
    QCoro::Task<void> recordSheetEntry(CreditRepository::Entry entry, TextKey saved);
    QCoro::Task<void> addEntry();
    QCoro::Task<void> loan(LendSheetMode mode);
    QCoro::Task<void> togglePayLater(bool on);
    QCoro::Task<void> call(QString phone);
    QCoro::Task<void> exportStatement(QString phone);

    std::unique_ptr<DealerCreditAccountCubit> m_cubit;
    VornaAppBar *m_appBar;
    QWidget *m_list;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    QWidget *m_accountSection;
    QVBoxLayout *m_accountColumn;
    RecordAmountCard *m_payment = nullptr;
    RecordAmountCard *m_empties = nullptr;
    SectionLabel *m_logHeading;
    PagedListView *m_ledger;
    RowListModel<CreditTransactionModel> *m_ledgerRows;
    std::optional<CreditRepository::Entry> m_pendingPayment;
    std::optional<CreditRepository::Entry> m_pendingEmpties;
    CusAdaptiveSwitch *m_payLater = nullptr;
    LentCylindersCard *m_lent = nullptr;
    SendInvoiceCard *m_invoice = nullptr;
    AppBarButton *m_addEntry;
    QWidget *m_call = nullptr;
    AppBarButton *m_export;
    bool m_exporting = false;
    Subscription m_subscription;
};

}  // namespace vorna
