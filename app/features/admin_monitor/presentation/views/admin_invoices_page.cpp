/*
 * Draws the platform's invoices as a column of cards and lets the user mark one as paid. Control
 * runs in a circle: buttons and refreshes call the cubit, the cubit emits a state, and show()
 * rebuilds the whole column from it. markPaid() asks for confirmation first and then reports a
 * failure, or a success the list cannot show; loadMore() reports only a failure. Because a rebuild
 * replaces the cards, their callbacks copy what they need instead of pointing into a state.
 */
#include "admin_invoices_page.h"

#include "core/bloc/owner.h"
#include "core/frame/fit_row.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

// Matches the state exactly, letter case included; a value not listed, such as "Paid", is shown as
// issued.
QString invoiceStateLabel(const QWidget *context, const QString &state)
{
    if (state == u"paid")
        return l10n::vornaInvoiceStatePaid(context);
    if (state == u"partially_paid")
        return l10n::vornaInvoiceStatePartlyPaid(context);
    if (state == u"carried_forward")
        return l10n::vornaInvoiceStateCarried(context);
    if (state == u"void")
        return l10n::vornaInvoiceStateVoid(context);
    if (state == u"written_off")
        return l10n::vornaInvoiceStateWrittenOff(context);
    return l10n::vornaInvoiceStateIssued(context);
}

}  // namespace

// The same line serves the card and the confirmation, so both word the amounts alike. Amounts of
// "1500" and "200" give "NPR 1500" and "NPR 200" after their labels; the model's text is used
// without reformatting.
QString AdminInvoicesPage::amountsLine(const QWidget *context, const AdminInvoiceModel &invoice)
{
    return l10n::adminInvoiceAmountDueLbl(context) + QStringLiteral(": NPR ") +
           invoice.amountDue.text + QStringLiteral(" • ") + l10n::adminInvoicePaidLbl(context) +
           QStringLiteral(": NPR ") + invoice.paidAmount.text;
}

AdminInvoicesPage::AdminInvoicesPage(std::unique_ptr<AdminInvoicesCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
{
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s8);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    // Coming back online reloads from page 1, just as a retry does.
    m_connectivity =
        new ConnectivityWrapper({.onReconnect = [this] { m_cubit->load(); }}, m_state);
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::adminInvoicesTitle)), .body = m_connectivity},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Listening starts before the load, so the states it emits reach show(); the state at hand is
    // drawn in between.
    m_subscription = m_cubit->listen([this](const AdminInvoicesState &state) { show(state); });
    show(m_cubit->state());
    m_cubit->load();
}

AdminInvoicesPage::~AdminInvoicesPage()
{
    // Dropped before the cubit closes, so that no late state calls show() on a page being
    // destroyed.
    m_subscription = {};
    m_cubit->close();
}

QStringList AdminInvoicesPage::cardTexts(const QString &invoiceId) const
{
    QStringList texts;
    // An id without a card gives an empty list.
    if (const QWidget *card = m_cards.value(invoiceId)) {
        for (const KitText *text : card->findChildren<KitText *>())
            texts.append(text->text());
    }
    return texts;
}

QCoro::Task<void> AdminInvoicesPage::refresh()
{
    const Owner owner(this);
    // A pull to refresh goes past the memory cache; retry and reconnect use load(), which does
    // not.
    co_await owner.call(m_cubit->reload(true));
}

// Runs for the states the cubit emits and rebuilds the column from nothing; loading and error
// leave it empty, as m_state shows those.
void AdminInvoicesPage::show(const AdminInvoicesState &state)
{
    using Status = AdminInvoicesState::Status;
    m_state->setLoading(state.isLoading());
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    retireLayoutItems(m_column);
    // These refer to widgets just retired, so they are cleared before any early return.
    m_loadMore = nullptr;
    m_empty = nullptr;
    m_markButtons.clear();
    m_cards.clear();
    if (state.status != Status::loaded)
        return;
    const TextLook secondary{TextStyleName::smRegular, ColorRole::textSecondary};
    if (state.isEmpty()) {
        m_empty = new QWidget;
        auto *box = new QVBoxLayout(m_empty);
        box->setSpacing(Spacing::s8);
        box->addWidget(new KitText({.key = &l10n::adminInvoiceEmptyTitle,
                                    .style = TextLook{TextStyleName::lgSemibold,
                                                      ColorRole::textPrimary},
                                    .alignment = Qt::AlignHCenter}));
        box->addWidget(new KitText({.key = &l10n::adminInvoiceEmptyMessage,
                                    .style = secondary,
                                    .alignment = Qt::AlignHCenter}));
        m_column->addStretch(1);
        m_column->addWidget(m_empty);
        m_column->addStretch(1);
        return;
    }
    for (const AdminInvoiceModel &invoice : state.invoices) {
        auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s14);
        m_cards.insert(invoice.id, card);
        card->boxLayout()->setSpacing(Spacing::s6);
        auto *number = new KitText({.text = invoice.invoiceNumber,
                                    .style = TextLook{TextStyleName::mdSemibold,
                                                      ColorRole::textPrimary}});
        // A copy, because the label's function can run after the state passed to show() is gone.
        const QString stateText = invoice.state;
        auto *stateLabel = new KitText(
            {.key = [stateText](const QWidget *c) { return invoiceStateLabel(c, stateText); },
             .style = TextLook{TextStyleName::smSemibold, ColorRole::textSecondary}});
        // The number stays whole: the state goes under it where both do not fit.
        card->addWidget(new FitRow({.lead = number, .trail = stateLabel, .whole = {number}}));
        card->addWidget(new KitText({.text = invoice.billingPeriod, .style = secondary}));
        card->addWidget(new KitText(
            {.key = [invoice](const QWidget *c) { return amountsLine(c, invoice); },
             .style = secondary}));
        // Only invoices that can be marked get a button, so an id in m_cards may be absent from
        // m_markButtons. The busy look comes from the cubit's marks and so survives a rebuild.
        if (invoice.canMarkPaid()) {
            auto *button = new CusButton({.labelKey = &l10n::adminInvoiceMarkPaidBtn,
                                          .busy = state.marking.contains(invoice.id),
                                          .onPressed = [this, invoice] {
                                              launch(markPaid(invoice));
                                          }});
            m_markButtons.insert(invoice.id, button);
            card->addWidget(button);
        }
        m_column->addWidget(card);
    }
    if (state.hasMore) {
        m_loadMore = new VornaTextButton(TextKey(&l10n::adminSupportLoadMoreBtn),
                                         [this] { launch(loadMore()); });
        // The cubit would ignore a second press anyway; disabling shows that a page is on its way.
        m_loadMore->setEnabled(!state.loadingMore);
        m_column->addWidget(m_loadMore, 0, Qt::AlignHCenter);
    }
    // Takes up the spare height so that a few cards stay at the top.
    m_column->addStretch(1);
}

// The invoice is taken by value: marking it emits a state, and the rebuild that follows retires
// the button that held the original.
QCoro::Task<void> AdminInvoicesPage::markPaid(AdminInvoiceModel invoice)
{
    const Owner owner(this);
    // No question is asked for an invoice whose write is already running; the cubit checks once
    // more, since a write can start while the sheet is open.
    if (m_cubit->state().marking.contains(invoice.id))
        co_return;
    const QString title = l10n::adminInvoiceMarkPaidAsk(this, invoice.invoiceNumber);
    const QString message = amountsLine(this, invoice);
    const QString yes = l10n::adminInvoiceMarkPaidBtn(this);
    const VornaSheetBuilder sheet = [title, message, yes](VornaSheet &host) -> QWidget * {
        return new DailogueYesNoBottomSheet({.onYes = [&host] { host.closeSheet(true); },
                                             .yesText = yes,
                                             .title = title,
                                             .message = message,
                                             .icon = VornaIcon{QStringLiteral("payments")}},
                                            &host);
    };
    const std::optional<bool> confirmed = co_await owner.call(
        showVornaSheet<bool>(this, sheet, {.backgroundColor = ColorRole::transparent}));
    // Closing the sheet without an answer gives no value and counts as no.
    if (!confirmed || !*confirmed)
        co_return;
    // On success this returns only after the cubit's own reload, so the status read below tells
    // how that went.
    const WriteResult<bool> result = co_await owner.call(m_cubit->markPaid(invoice.id));
    if (result.written()) {
        // The list shows it once it reads again; when that fails, say it was done.
        if (m_cubit->state().status == AdminInvoicesState::Status::error)
            showSnack(this, l10n::adminInvoiceMarkedPaid(this, invoice.invoiceNumber),
                      SnackType::success);
    } else if (result.end != WriteEnd::busy) {
        // A busy result stays silent, because the earlier press reports its own outcome.
        showSnack(this, messageCode(result.code(), this), SnackType::error);
    }
}

QCoro::Task<void> AdminInvoicesPage::loadMore()
{
    const Owner owner(this);
    // An overtaken or needless read also comes back true, so only a failed one is reported.
    const bool added = co_await owner.call(m_cubit->loadMore());
    if (!added)
        showSnack(this, l10n::adminAiAppsLoadMoreFailed(this), SnackType::error);
}

}  // namespace vorna
