/*
 * Builds the invoice list screen and redraws it from the cubit's states. The constructor puts the
 * intro, the empty view and the cards into a scrolling body inside a read-state view, then
 * subscribes, draws the current state and starts the first load. Each loaded state replaces the
 * cards. Tapping a card pushes the invoice route and reloads the list afterwards; retry and pull
 * to refresh use the same load, the latter asking for fresh data.
 */
#include "vorna_invoices_page.h"

#include "invoice_card.h"

#include "features/business/business_routes.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

VornaInvoicesPage::VornaInvoicesPage(std::unique_ptr<VornaInvoicesCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(new KitText(
        {.key = &l10n::vornaInvoicesIntro,
         .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}));
    m_empty = new KeyedEmptyData({.icon = {QStringLiteral("receipt_long")},
                                  .title = &l10n::adminInvoiceEmptyTitle,
                                  .subtitle = &l10n::vornaInvoicesEmptyBody});
    column->addWidget(m_empty);
    m_listBox = new QWidget(content);
    m_list = new QVBoxLayout(m_listBox);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(10);
    column->addWidget(m_listBox);
    column->addStretch(1);
    m_readState = new ReadStateView({.loading = true,
                                     .onRetry = [this] { launch(m_cubit->load()); },
                                     .child = VornaScaffold::scrollingBody(content),
                                     .errorIcon = {QStringLiteral("error_outline")},
                                     .onRefresh = [this] { return m_cubit->load(true); }});
    auto *bar = new VornaAppBar(TextKey(&l10n::vornaInvoicesTitle), this);
    auto *frame = new VornaScaffold({.appBar = bar, .body = m_readState}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Listening starts before the load, so the load's states reach showState; the direct call
    // below draws the state the cubit already holds.
    m_subscription =
        m_cubit->listen([this](const VornaInvoicesState &state) { showState(state); });
    showState(m_cubit->state());
    launch(m_cubit->load());
}

VornaInvoicesPage::~VornaInvoicesPage()
{
    // The subscription is dropped before the cubit is closed, so no state can reach a page that is
    // being torn down.
    m_subscription = {};
    m_cubit->close();
}

void VornaInvoicesPage::showState(const VornaInvoicesState &state)
{
    using Status = VornaInvoicesState::Status;
    m_readState->setLoading(state.status == Status::loading);
    m_readState->setError(state.status == Status::error
                              ? std::optional(messageCode(state.errorCode, this))
                              : std::nullopt);
    // While loading or after an error the old cards stay as they are; they are rebuilt when a new
    // list has arrived.
    if (state.status != Status::loaded)
        return;
    for (InvoiceCard *card : m_cards) {
        // deleteLater frees the card once control is back in the event loop, so it is hidden at
        // once to keep it from showing beside its replacement.
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    for (const VornaInvoiceModel &invoice : state.invoices) {
        // The handler keeps its own copy of the invoice, because the list looped over here belongs
        // to a state that a later load replaces.
        auto *card = new InvoiceCard(invoice, [this, invoice] { launch(openInvoice(invoice)); },
                                     m_listBox);
        m_list->addWidget(card);
        m_cards.push_back(card);
    }
    m_empty->setVisible(state.invoices.empty());
    m_listBox->setVisible(!state.invoices.empty());
}

QCoro::Task<void> VornaInvoicesPage::openInvoice(VornaInvoiceModel invoice)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    // The push is awaited, so the reload below starts when the opened page is done, not when it
    // appears.
    co_await owner.call(navigator->push(kVornaInvoiceRoute, std::move(invoice)));
    co_await owner.call(m_cubit->load());
}

}  // namespace vorna
