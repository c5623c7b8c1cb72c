/*
 * Shows one credit account and runs its dispute and settlement dialogues. The constructor builds a
 * fixed frame, subscribes to the cubit and queues the first load; each loaded state then rebuilds
 * the account section and refills the ledger through showDetail(). A button press launches a
 * coroutine that opens a sheet, passes its result to the cubit and shows the outcome in a snack,
 * whose retry action starts the matching retry coroutine. Methods returning a task do their work
 * only when launched or awaited by a caller.
 */
#include "my_credit_account_page.h"

#include "buyer_balance_card.h"
#include "buyer_ledger_delegate.h"
#include "my_credit_account_cubit.h"
#include "raise_dispute_bottom_sheet.h"
#include "settle_intent_bottom_sheet.h"

#include "features/credit/presentation/account_refresh.h"
#include "features/credit/presentation/widgets/credit_balance_grid.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

// Members are initialised in the order of their declaration, so m_list, m_accountSection and
// m_ledger must be declared before the layouts and the model that take them as parents.
MyCreditAccountPage::MyCreditAccountPage(std::unique_ptr<MyCreditAccountCubit> cubit,
                                         QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
    , m_accountSection(new QWidget)
    , m_accountColumn(new QVBoxLayout(m_accountSection))
    , m_ledger(new PagedListView)
    , m_ledgerRows(new RowListModel<CreditTransactionModel>(
          [this](const CreditTransactionModel &entry) {
              return BuyerLedgerDelegate::rowText(this, entry);
          },
          m_ledger))
{
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_accountColumn->setContentsMargins(0, 0, 0, 0);
    m_accountColumn->setSpacing(Spacing::s12);
    auto *rows = new BuyerLedgerDelegate(m_ledger);
    rows->setParent(m_ledger);
    // The delegate and the list get the same model, so the rows measured and painted are the ones
    // listed.
    rows->setRowsModel(m_ledgerRows);
    m_ledger->setRowDelegate(rows);
    m_ledger->setRowsModel(m_ledgerRows);
    m_ledger->setGrowsWithRows(true);
    // Hidden until showDetail() has rows for it, so no empty ledger stands on the page during the
    // first load.
    m_ledger->hide();
    m_column->addWidget(m_accountSection);
    m_column->addWidget(m_ledger);
    m_column->addStretch(1);
    // Retry after an error goes through load(), which shows loading again; a refresh goes through
    // refresh(), which is meant to keep the account on screen.
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .onRefresh = [this] { return refresh(); }});
    // Coming back online reads the account again without the user asking; going offline needs no
    // action here.
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            launch(refresh());
    });
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::myCreditAccount)), .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_subscription = m_cubit->listen([this](const MyCreditAccountState &state) {
        if (const auto *error = state.as<MyCreditAccountError>()) {
            // Loading is switched off before the early return, which also keeps the error from
            // being cleared by the lines below.
            m_state->setLoading(false);
            m_state->setError(messageCode(error->code, this));
            return;
        }
        m_state->setError(std::nullopt);
        const auto *loaded = state.as<MyCreditAccountLoaded>();
        // Any state that is neither an error nor loaded counts as loading, the initial one
        // included.
        m_state->setLoading(!loaded);
        if (loaded)
            showDetail(loaded->detail);
    });
    // Queued, so the first load starts from the event loop after the constructor has finished and
    // the listener is in place.
    QMetaObject::invokeMethod(
        this, [this] { load(); }, Qt::QueuedConnection);
}

MyCreditAccountPage::~MyCreditAccountPage()
{
    // The subscription goes first, so that closing the cubit cannot call a listener that uses
    // widgets of a page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void MyCreditAccountPage::load()
{
    launch(m_cubit->load());
}

QCoro::Task<void> MyCreditAccountPage::refresh()
{
    return refreshKeepingAccountShown<MyCreditAccountLoaded>(this, *m_cubit);
}

// Rebuilds the account section from scratch on each loaded state, while the ledger list stays and
// only its rows are replaced.
void MyCreditAccountPage::showDetail(const CreditAccountDetailModel &detail)
{
    // Taking an item out of a layout deletes neither the item nor its widget, so both are deleted
    // here. The old card and dispute button go with it, and m_balanceCard and m_dispute are set
    // anew below.
    while (QLayoutItem *item = m_accountColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CreditAccountModel account = detail.account;
    // The callback holds its own copy of the account, so it does not depend on detail, which is
    // only borrowed for this call.
    m_balanceCard = new BuyerBalanceCard(account, [this, account] { launch(settle(account)); });
    m_accountColumn->addWidget(m_balanceCard);
    if (!detail.perBrand.empty())
        m_accountColumn->addWidget(new CreditBalanceGrid(detail.perBrand));
    m_dispute = new CusButton({.labelKey = &l10n::raiseDispute,
                               .glyph = {QStringLiteral("flag")},
                               .variant = CusButtonVariant::link,
                               .onPressed = [this] { launch(dispute()); },
                               .textColor = ColorRole::danger});
    auto *disputeRow = new QWidget;
    auto *disputeLayout = new QHBoxLayout(disputeRow);
    disputeLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch before the button pushes it to the far end of the row.
    disputeLayout->addStretch(1);
    disputeLayout->addWidget(m_dispute);
    m_accountColumn->addWidget(disputeRow);
    m_ledgerRows->showRows(detail.transactions);
    m_ledger->show();
}

QCoro::Task<void> MyCreditAccountPage::dispute()
{
    const Owner owner(this);
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    const VornaSheetBuilder body = [](VornaSheet &) { return new RaiseDisputeBottomSheet; };
    const std::optional<QString> note =
        co_await owner.call(showVornaSheet<QString>(this, body, options));
    // No value means the sheet was closed without a note, so nothing is sent and no message
    // appears.
    if (!note)
        co_return;
    const MyCreditAccountCubit::WriteOutcome outcome =
        co_await owner.call(m_cubit->raiseDispute(*note));
    showDisputeOutcome(outcome);
}

QCoro::Task<void> MyCreditAccountPage::retryDispute()
{
    const Owner owner(this);
    const MyCreditAccountCubit::WriteOutcome outcome = co_await owner.call(m_cubit->retryDispute());
    showDisputeOutcome(outcome);
}

// A dispute that failed keeps its text in the holder: Retry sends it again with its key.
void MyCreditAccountPage::showDisputeOutcome(const MyCreditAccountCubit::WriteOutcome &outcome)
{
    // A busy outcome stays silent: the write already under way will report its own result.
    if (outcome.busy)
        return;
    if (!outcome.sent) {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error,
                  {.actionLabel = l10n::retry(this),
                   .actionOnPressed = [this] { launch(retryDispute()); }});
        return;
    }
    showSnack(this, l10n::disputeSentBody(this), SnackType::success);
    // Comes after the success message because the dispute did go through; only the read that
    // followed may have failed.
    reportAccountReadFailure(this, outcome.reloadError);
}

// Takes the account by value, since a refresh while the sheet is open can delete the card and the
// callback that started this coroutine.
QCoro::Task<void> MyCreditAccountPage::settle(CreditAccountModel account)
{
    const Owner owner(this);
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    // The sheet starts from the balance the card was built with; the amount sent is the one the
    // sheet returns.
    const qint64 balance = account.balance;
    const VornaSheetBuilder body = [balance](VornaSheet &) {
        return new SettleIntentBottomSheet(balance);
    };
    const std::optional<qint64> amount =
        co_await owner.call(showVornaSheet<qint64>(this, body, options));
    if (!amount)
        co_return;
    const MyCreditAccountCubit::WriteOutcome outcome =
        co_await owner.call(m_cubit->settleIntent(*amount));
    showSettleOutcome(outcome, BuyerBalanceCard::dealerLabel(account));
}

// Only the dealer's name is passed along for the message; the amount comes from the cubit, which
// kept it when the announcement failed.
QCoro::Task<void> MyCreditAccountPage::retrySettle(QString dealer)
{
    const Owner owner(this);
    const MyCreditAccountCubit::WriteOutcome outcome =
        co_await owner.call(m_cubit->retrySettleIntent());
    showSettleOutcome(outcome, dealer);
}

void MyCreditAccountPage::showSettleOutcome(const MyCreditAccountCubit::WriteOutcome &outcome,
                                            const QString &dealer)
{
    if (outcome.busy)
        return;
    if (!outcome.sent) {
        // The snack's action holds its own copy of dealer, as the reference may be gone by the
        // time retry is pressed. A retry that fails comes back here and offers the action again.
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error,
                  {.actionLabel = l10n::retry(this),
                   .actionOnPressed = [this, dealer] { launch(retrySettle(dealer)); }});
        return;
    }
    // No read of the account follows, so unlike a dispute there is no second result to report.
    showSnack(this, l10n::settleIntentSentBody(this, dealer), SnackType::success);
}

}  // namespace vorna
