/*
 * Shows one credit account to the dealer and starts the actions made on it. The cubit's states
 * arrive through a subscription and go to show(), which sets the loading or error view or hands a
 * loaded account to showDetail(). The account section is rebuilt on each loaded state, while the
 * two figure cards are made once and keep what is typed in them. Actions run as coroutines tied to
 * an Owner of the page: they ask through a sheet where needed, write through the cubit, and then
 * report with a snack. The new figures come back by way of the subscription, not from the action
 * itself.
 */
#include "dealer_credit_account_detail_page.h"

#include "credit_entry_sheet.h"
#include "credit_statement_export.h"
#include "dealer_ledger_delegate.h"
#include "lend_cylinders_sheet.h"
#include "lent_cylinders_card.h"
#include "limit_amount_sheet.h"
#include "record_amount_card.h"
#include "send_invoice_card.h"

#include "features/credit/presentation/account_refresh.h"
#include "features/credit/presentation/widgets/credit_balance_grid.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/openers/link_scope.h"
#include "core/openers/share_helper.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace vorna {

namespace {

// A figure of the row of three: the label over the value.
QWidget *statTile(TextKey label, TextKey value, ColorRole valueColor)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s12);
    card->boxLayout()->setSpacing(Spacing::s4);
    card->addWidget(
        new KitText({.key = std::move(label),
                     .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary}}));
    // A figure too wide for its third of the row is drawn smaller rather than cut.
    KitText::Args figure{.key = std::move(value),
                         .style = TextLook{TextStyleName::mdSemibold, valueColor}};
    // The widget is built from a copy of figure, because the next line moves the original away;
    // the two lines cannot be swapped.
    auto *shown = new KitText(figure);
    keepWordsFitting(shown, std::move(figure), 0.5);
    card->addWidget(shown);
    return card;
}

TextKey moneyKey(qint64 amount)
{
    // The amount is captured by value and formatted only when the text is read, so the key stays
    // usable after the account it came from is gone.
    return [amount](const QWidget *context) -> QString { return npr(context, double(amount)); };
}

}  // namespace

DealerCreditAccountDetailPage::DealerCreditAccountDetailPage(
    std::unique_ptr<DealerCreditAccountCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_appBar(new VornaAppBar(TextKey(&l10n::customerAccounts)))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
    , m_accountSection(new QWidget)
    , m_accountColumn(new QVBoxLayout(m_accountSection))
    , m_logHeading(new SectionLabel(&l10n::stockLogBtn))
    , m_ledger(new PagedListView)
    , m_ledgerRows(new RowListModel<CreditTransactionModel>(
          [this](const CreditTransactionModel &entry) {
              // The row's text comes from the same delegate class that draws the ledger's cards.
              return DealerLedgerDelegate::rowText(this, entry);
          },
          m_ledger))
    , m_addEntry(new AppBarButton({QStringLiteral("add")}, [this] { launch(addEntry()); }))
    , m_export(new AppBarButton({QStringLiteral("share")}, [this] {
        // The phone is taken from the state at the moment of the press. Without a loaded account,
        // or while an export is still running, the press does nothing.
        const auto *loaded = m_cubit->state().as<DealerCreditAccountLoaded>();
        if (loaded && !m_exporting)
            launch(exportStatement(loaded->detail.account.contactPhone));
    }))
{
    // Both actions need a loaded account, so they stay hidden until showDetail() shows them.
    m_addEntry->hide();
    m_export->hide();
    m_appBar->addAction(m_addEntry);
    m_appBar->addAction(m_export);
    followLanguage(m_addEntry, [button = m_addEntry] {
        button->setToolTip(l10n::addEntryBtn(button));
        button->setAccessibleName(l10n::addEntryBtn(button));
    });
    followLanguage(m_export, [button = m_export] {
        button->setToolTip(l10n::ledgerExportBtn(button));
        button->setAccessibleName(l10n::ledgerExportBtn(button));
    });
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_accountColumn->setContentsMargins(0, 0, 0, 0);
    m_accountColumn->setSpacing(Spacing::s12);
    auto *ledgerCards = new DealerLedgerDelegate(m_ledger);
    ledgerCards->setParent(m_ledger);
    ledgerCards->setRowsModel(m_ledgerRows);
    m_ledger->setRowDelegate(ledgerCards);
    m_ledger->setRowsModel(m_ledgerRows);
    // The ledger is one part of a column that scrolls as a whole, so it grows with its rows rather
    // than scrolling within the page.
    m_ledger->setGrowsWithRows(true);
    m_ledger->hide();
    // The column starts as account section, heading, ledger and stretch; showDetail() relies on
    // this order when it inserts the figure cards by index. Adding the widgets here also gives
    // them m_list as parent.
    m_column->addWidget(m_accountSection);
    m_column->addWidget(m_logHeading);
    m_column->addWidget(m_ledger);
    m_column->addStretch(1);
    m_logHeading->hide();
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .onRefresh = [this] { return refresh(); }});
    // Coming back online refreshes the account and does not call load(), so an account on screen
    // need not give way to the loading view.
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            launch(refresh());
    });
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_subscription =
        m_cubit->listen([this](const DealerCreditAccountState &state) { show(state); });
    // Queued, so the first load starts from the event loop after the constructor has returned,
    // when the page is complete and the subscription is in place.
    QMetaObject::invokeMethod(
        this, [this] { load(); }, Qt::QueuedConnection);
}

DealerCreditAccountDetailPage::~DealerCreditAccountDetailPage()
{
    // The subscription is dropped first, so that no state can reach show() on a page that is being
    // destroyed while the cubit closes.
    m_subscription = {};
    m_cubit->close();
}

// Serves both the first read and the Retry of the error view. It passes through the Loading state,
// unlike refresh(), which is meant for an account already shown.
void DealerCreditAccountDetailPage::load()
{
    launch(m_cubit->load());
}

QCoro::Task<void> DealerCreditAccountDetailPage::refresh()
{
    return refreshKeepingAccountShown<DealerCreditAccountLoaded>(this, *m_cubit);
}

void DealerCreditAccountDetailPage::show(const DealerCreditAccountState &state)
{
    // An error ends the loading view and returns early. The widgets of an earlier account are left
    // as they are, and the next loaded state fills them again.
    if (const auto *error = state.as<DealerCreditAccountError>()) {
        m_state->setLoading(false);
        m_state->setError(messageCode(error->code, this));
        return;
    }
    // An error from an earlier attempt has to be cleared here, or it would remain over the new
    // state.
    m_state->setError(std::nullopt);
    const auto *loaded = state.as<DealerCreditAccountLoaded>();
    // Each state that is neither an error nor a loaded account counts as loading, the initial one
    // included.
    m_state->setLoading(!loaded);
    if (loaded)
        showDetail(loaded->detail);
}

void DealerCreditAccountDetailPage::showDetail(const CreditAccountDetailModel &detail)
{
    m_appBar->setTitle(detail.account.displayName());
    m_export->show();
    m_addEntry->show();
    showAccount(detail);
    // The two cards are made together, so m_payment being null stands for both of them.
    if (!m_payment) {
        // Made once: a figure being typed or written survives every read of the account.
        m_payment = new RecordAmountCard({.title = &l10n::recordPaymentTitle,
                                          .line = &l10n::recordPaymentSub,
                                          .fieldLabel = &l10n::entryAmountLabel,
                                          .button = &l10n::recordPaymentBtn,
                                          .saved = &l10n::recordPaymentSaved,
                                          .onRecord = [this](qint64 amount) {
                                              recordFigure(true, amount);
                                          }});
        m_empties = new RecordAmountCard({.title = &l10n::settleCylTitle,
                                          .line = &l10n::settleCylSub,
                                          .fieldLabel = &l10n::cylQtyPh,
                                          .button = &l10n::settleCylBtn,
                                          .secondary = true,
                                          .saved = &l10n::settleCylSaved,
                                          .onRecord = [this](qint64 count) {
                                              recordFigure(false, count);
                                          }});
        // Index 0 is the account section, so the cards land right below it: section, payment,
        // empties, heading, ledger, stretch. The empties card goes in second because its index
        // counts the payment card already inserted.
        m_column->insertWidget(1, m_payment);
        m_column->insertWidget(2, m_empties);
        m_logHeading->show();
    }
    showLedger(detail);
}

// Rebuilds the whole section from the account. The members m_call, m_invoice, m_lent and
// m_payLater are pointed at new widgets each time, so a pointer to one of them must not be kept
// across a co_await; read the member again instead.
void DealerCreditAccountDetailPage::showAccount(const CreditAccountDetailModel &detail)
{
    // takeAt() hands over the layout item but not its widget, so both are deleted; deleting the
    // item alone would leave the old widget on the page.
    while (QLayoutItem *item = m_accountColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CreditAccountModel &account = detail.account;

    // The contact: the call and the saved address.
    auto *contact = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    contact->boxLayout()->setSpacing(Spacing::s8);
    // Copied out of the account, because the lambdas below run long after this call, when the
    // detail passed in may have been replaced.
    const QString phone = account.contactPhone;
    auto *callButton =
        new CusButton({.labelKey = [phone](const QWidget *context) -> QString {
                           return l10n::ledgerCallLbl(context) + QStringLiteral(" · ") + phone;
                       },
                       .glyph = {QStringLiteral("phone")},
                       .variant = CusButtonVariant::secondary,
                       .onPressed = [this, phone] { launch(call(phone)); }});
    m_call = callButton;
    contact->addWidget(callButton);
    contact->addWidget(new KitDivider);
    contact->addWidget(
        new KitText({.key = &l10n::ledgerAddressLbl,
                     .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary}}));
    contact->addWidget(
        account.address.isEmpty()
            ? new KitText({.key = &l10n::ledgerNoAddress,
                           .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}})
            : new KitText({.text = account.address,
                           .style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}}));
    m_accountColumn->addWidget(contact);

    m_invoice = new SendInvoiceCard(account);
    m_accountColumn->addWidget(m_invoice);

    // Rate, cylinder balance, money balance.
    auto *tiles = new QWidget;
    auto *tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->setSpacing(Spacing::s8);
    // An account without a rate shows "-", which keeps it apart from a rate of 0.
    const std::optional<qint64> rate = account.rate;
    tileRow->addWidget(statTile(
                           &l10n::nocColRate,
                           [rate](const QWidget *context) -> QString {
                               return rate ? npr(context, double(*rate)) : QStringLiteral("-");
                           },
                           ColorRole::textPrimary),
                       1);
    // The sign is dropped, so a balance of -3 cylinders and one of 3 both show as 3.
    const qint64 cylinders = std::llabs(account.cylinders);
    tileRow->addWidget(statTile(
                           &l10n::creditCylinderBalance,
                           [cylinders](const QWidget *) { return QString::number(cylinders); },
                           ColorRole::textPrimary),
                       1);
    // Only a balance above 0 is due. A balance of -500 shows 500 under the in-credit label, since
    // the label carries the sign, and 0 also falls on the in-credit side.
    const bool due = account.balance > 0;
    tileRow->addWidget(
        statTile(due ? TextKey(&l10n::accountBalanceDue) : TextKey(&l10n::accountInCredit),
                 moneyKey(std::llabs(account.balance)),
                 due ? ColorRole::primaryOnSurface : ColorRole::textPrimary),
        1);
    m_accountColumn->addWidget(tiles);

    // The credit limit and what is left of it.
    const std::optional<qint64> limit = account.limitAmount;
    // What is left is the limit less the balance, held at 0: with a limit of 10000, a balance of
    // 4000 leaves 6000 and one of 12000 leaves 0. A balance of -500 adds to it and leaves 10500.
    const qint64 balance = account.balance;
    m_accountColumn->addWidget(
        new KitText({.key = [limit, balance](const QWidget *context) -> QString {
                         if (!limit)
                             return l10n::accountNoCreditLimit(context);
                         return l10n::accountCreditLimit(context, npr(context, double(*limit))) +
                                QStringLiteral(" · ") +
                                l10n::trackLeft(
                                    context,
                                    npr(context, double(std::max<qint64>(*limit - balance, 0))));
                     },
                     .style = TextLook{TextStyleName::smMedium, ColorRole::textSecondary}}));

    m_accountColumn->addWidget(new CreditBalanceGrid(detail.perBrand));

    // The card only names the mode that was pressed; loan() opens the sheet and does the writing.
    m_lent = new LentCylindersCard(account, detail.lent,
                                   [this](LendSheetMode mode) { launch(loan(mode)); });
    m_accountColumn->addWidget(m_lent);

    // Pay later: on exactly while the account has a limit.
    auto *payLater = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    payLater->boxLayout()->setSpacing(Spacing::s4);
    auto *payLaterHead = new QHBoxLayout;
    payLaterHead->addWidget(
        new KitText({.key = &l10n::payLaterAccessTitle,
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}),
        1);
    // The switch starts from the account just read, so a successful read after a write also
    // corrects its position. The actual change is made in togglePayLater().
    m_payLater =
        new CusAdaptiveSwitch(limit.has_value(), [this](bool on) { launch(togglePayLater(on)); });
    payLaterHead->addWidget(m_payLater, 0, Qt::AlignVCenter);
    payLater->boxLayout()->addLayout(payLaterHead);
    payLater->addWidget(new KitText(
        {.key = limit ? TextKey(&l10n::payLaterAccessOnSub) : TextKey(&l10n::payLaterAccessOffSub),
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_accountColumn->addWidget(payLater);
}

void DealerCreditAccountDetailPage::showLedger(const CreditAccountDetailModel &detail)
{
    // The rows are handed over whole, so a new read replaces the list rather than adding to it.
    m_ledgerRows->showRows(detail.transactions);
    m_ledger->show();
}

void DealerCreditAccountDetailPage::recordFigure(bool payment, qint64 figure)
{
    // Each card has its own pending entry, so a payment that failed keeps its key while empties
    // are being recorded.
    std::optional<CreditRepository::Entry> &pending = payment ? m_pendingPayment : m_pendingEmpties;
    const auto figureOf = [payment](const CreditRepository::Entry &entry) {
        // front() is valid because emptiesAt() puts exactly one line in the entry. The amount of
        // such an entry is 0, so the quantity is the figure to compare.
        return payment ? entry.amount : entry.cylinders.front().qty;
    };
    // A press with the same figure reuses the entry that was not written, and a different figure
    // makes a new one. If 500 failed and 500 is pressed again, the same key goes out; pressing 600
    // instead makes an entry with the key of the new instant.
    if (!pending || figureOf(*pending) != figure) {
        const QDateTime now = Clock::current().now();
        pending = payment ? m_cubit->paymentAt(now, figure) : m_cubit->emptiesAt(now, figure);
    }
    launch(recordCardEntry(payment));
}

// The pending entry of a card as it was made at its press: its key stays until it is written.
QCoro::Task<void> DealerCreditAccountDetailPage::recordCardEntry(bool payment)
{
    // The Owner ties what follows to the page: each co_await through it ends the coroutine with
    // OwnerGone if the page is gone, so members may be used after it.
    const Owner owner(this);
    const std::optional<CreditRepository::Entry> pending =
        payment ? m_pendingPayment : m_pendingEmpties;
    // This pointer may be held across the co_await below, since the figure cards are made once and
    // not replaced by later reads.
    RecordAmountCard *card = payment ? m_payment : m_empties;
    if (!pending || !card)
        co_return;
    const CreditRepository::Entry sending = *pending;
    const CreditWriteOutcome outcome = co_await owner.call(m_cubit->addEntry(sending));
    // Another entry write is still running and this one was not sent, so there is no result to
    // announce.
    if (outcome.busy)
        co_return;
    // The pending entry is left in place, and that is what lets Retry, or another press with the
    // same figure, send the same key.
    if (!outcome.sent) {
        card->finish(false);
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error,
                  {.actionLabel = l10n::retry(this), .actionOnPressed = [this, payment] {
                       // The card is looked up again when Retry is pressed. If it is busy by then,
                       // a press on the card itself has started a write and Retry stays out of its
                       // way.
                       RecordAmountCard *retried = payment ? m_payment : m_empties;
                       if (retried && !retried->busy()) {
                           retried->setBusy(true);
                           launch(recordCardEntry(payment));
                       }
                   }});
        co_return;
    }
    (payment ? m_pendingPayment : m_pendingEmpties).reset();
    // The pending entry was cleared just before this, so recording the same figure again, say a
    // second payment of 500, makes a new entry with its own key.
    card->finish(true);
    showSnack(this, payment ? l10n::recordPaymentSaved(this) : l10n::settleCylSaved(this),
              SnackType::success);
    // The entry is written whatever this says; it only tells that the figures on the page could
    // not be read again.
    reportAccountReadFailure(this, outcome.reloadError);
}

// The entry was made from the sheet's answer; a Retry sends it again as it is, key and all.
QCoro::Task<void> DealerCreditAccountDetailPage::recordSheetEntry(CreditRepository::Entry entry,
                                                                  TextKey saved)
{
    const Owner owner(this);
    const CreditRepository::Entry sending = entry;
    const CreditWriteOutcome outcome = co_await owner.call(m_cubit->addEntry(sending));
    if (outcome.busy)
        co_return;
    if (!outcome.sent) {
        // A loan refused in the platform's words; a charge, or a lost answer, in general ones.
        const bool loanRefused = entry.kind != QLatin1String("charge") && !outcome.code.isEmpty() &&
                                 outcome.code != QLatin1String("writeNotDone") &&
                                 outcome.code != QLatin1String("writeUnverified");
        const QString text =
            loanRefused ? messageCode(outcome.code, this) : l10n::somethingWentWrong(this);
        // The action captures entry and saved by value, because this coroutine has finished by the
        // time Retry is pressed.
        showSnack(this, text, SnackType::error,
                  {.actionLabel = l10n::retry(this), .actionOnPressed = [this, entry, saved] {
                       launch(recordSheetEntry(entry, saved));
                   }});
        co_return;
    }
    showSnack(this, saved.read(this).value_or(QString()), SnackType::success);
    reportAccountReadFailure(this, outcome.reloadError);
}

// Asks for a charge in the sheet and writes the answer. Closing the sheet without an answer ends
// it here, before an entry or a key has been made.
QCoro::Task<void> DealerCreditAccountDetailPage::addEntry()
{
    const Owner owner(this);
    const auto *loaded = m_cubit->state().as<DealerCreditAccountLoaded>();
    if (!loaded)
        co_return;
    QCoro::Task<std::optional<CreditEntryAnswer>> asking =
        CreditEntrySheet::show(this, m_cubit->account().dealerId, loaded->detail.account.rate);
    const std::optional<CreditEntryAnswer> answer = co_await owner.call(std::move(asking));
    if (!answer)
        co_return;
    // The key comes from the moment the sheet is answered, while occurredAt below is the day the
    // dealer chose. A charge entered today for last Monday has today's instant in its key and
    // Monday as its date.
    CreditRepository::Entry entry =
        m_cubit->entryAt(Clock::current().now(), QStringLiteral("charge"), answer->amount);
    entry.direction = answer->direction;
    entry.cylinders = answer->cylinders;
    entry.note = answer->note;
    entry.occurredAt = answer->occurredAt;
    const TextKey saved = &l10n::entrySaved;
    co_await owner.call(recordSheetEntry(std::move(entry), saved));
}

// Serves each mode of the loan card in the same way: the sheet decides the kind, the amount and
// the deposit, and this method only turns the answer into an entry.
QCoro::Task<void> DealerCreditAccountDetailPage::loan(LendSheetMode mode)
{
    const Owner owner(this);
    const auto *loaded = m_cubit->state().as<DealerCreditAccountLoaded>();
    if (!loaded)
        co_return;
    // The reference points into the cubit's state, which a later read can replace. Everything
    // needed from it goes into args before the first co_await, and it must not be used after that.
    const CreditAccountDetailModel &detail = loaded->detail;
    LendCylindersSheet::Args args{.mode = mode,
                                  .dealerId = m_cubit->account().dealerId,
                                  .lent = detail.lent,
                                  .depositHeld = detail.account.depositHeld,
                                  .lentOut = detail.account.lentOut,
                                  .depositPerCylinder = detail.lastDepositPerCylinder(),
                                  .rate = detail.account.rate};
    QCoro::Task<std::optional<LendAnswer>> asking = LendCylindersSheet::show(this, std::move(args));
    const std::optional<LendAnswer> answer = co_await owner.call(std::move(asking));
    if (!answer)
        co_return;
    // Made only once there is an answer, so a cancelled sheet uses up no key; recordSheetEntry()
    // then keeps this one through its retries.
    CreditRepository::Entry entry =
        m_cubit->entryAt(Clock::current().now(), answer->kind, answer->amount);
    entry.cylinders = answer->cylinders;
    entry.deposit = answer->deposit;
    entry.note = answer->note;
    const TextKey saved = &l10n::entrySaved;
    co_await owner.call(recordSheetEntry(std::move(entry), saved));
}

// Turning on needs a limit from the sheet first; turning off goes straight to the write. The
// switch has already moved when this runs, so the paths that change nothing put it back.
QCoro::Task<void> DealerCreditAccountDetailPage::togglePayLater(bool on)
{
    const Owner owner(this);
    const auto *loaded = m_cubit->state().as<DealerCreditAccountLoaded>();
    // Noted before anything suspends, as this is the position to return to on a cancelled sheet or
    // a failed write.
    const bool wasOn = loaded && loaded->detail.account.limitAmount.has_value();
    std::optional<qint64> limit;
    if (on) {
        const VornaSheetBuilder body = [](VornaSheet &) { return new LimitAmountSheet; };
        const VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
        limit = co_await owner.call(showVornaSheet<qint64>(this, body, options));
        if (!limit) {
            // Cancelled: nothing changes, and the switch shows the account as it is.
            if (m_payLater)
                m_payLater->setValue(wasOn);
            co_return;
        }
    }
    // On with 5000 becomes updateLimit(false, 5000), and off becomes updateLimit(true, nullopt).
    // The sheet's cancel returned above, so a missing limit here means off.
    const CreditWriteOutcome outcome = co_await owner.call(m_cubit->updateLimit(!on, limit));
    if (outcome.busy)
        co_return;
    if (!outcome.sent) {
        if (m_payLater)
            m_payLater->setValue(wasOn);
        // No Retry is offered here, unlike for entries: the switch is back where it was and can be
        // pressed again.
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    reportAccountReadFailure(this, outcome.reloadError);
}

// The telephone's dialler where there is one; on the desktop usually none, so the number
// goes to the clipboard instead.
QCoro::Task<void> DealerCreditAccountDetailPage::call(QString phone)
{
    // OwnerGone is caught ahead of the general handler in both attempts below. Swallowed there, it
    // would let the coroutine go on using a page that no longer exists.
    const Owner owner(this);
    bool opened = false;
    try {
        opened = co_await owner.call(launchLink(
            QStringLiteral("tel:") + phone, LaunchMode::externalApplication, LinkScope::phone()));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        // A link that throws is treated like one that did not open, so both lead to the clipboard.
        opened = false;
    }
    if (opened)
        co_return;
    try {
        co_await owner.call(ShareHelper::share(this, phone));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        // Nothing more to offer: the number stays on the page.
    }
}

// The account's statement (its phone as the search), written to a file and offered to save.
QCoro::Task<void> DealerCreditAccountDetailPage::exportStatement(QString phone)
{
    const Owner owner(this);
    // The flag stops a second export and the disabled button shows it. Failures of the write or of
    // the sharing are caught below and still reach the reset at the end.
    m_exporting = true;
    m_export->setEnabled(false);
    const CreditRepository repository;
    // The phone is passed twice: as the search that selects the account, and as the key of the
    // file name.
    QCoro::Task<QString> writing = asApiFailure(writeCreditStatement(
        repository, m_cubit->account().dealerId, phone, QStringLiteral("all"), phone));
    Outcome<QString> file = co_await owner.attempt(std::move(writing));
    // Becomes true only after the file has been both written and shared, so the single snack below
    // covers a failure of either step.
    bool shared = false;
    if (file) {
        try {
            const QStringList files{*file};
            co_await owner.call(ShareHelper::shareFiles(files));
            shared = true;
        } catch (const OwnerGone &) {
            throw;
        } catch (...) {
            shared = false;
        }
    }
    if (!shared)
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
    m_exporting = false;
    m_export->setEnabled(true);
}

}  // namespace vorna
