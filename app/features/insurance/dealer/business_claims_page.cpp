/*
 * Shows a dealer's claims under two filter chips and sends the dealer's answers to them. The
 * constructor ties the widgets to the cubit, and show() turns each published state into rows, chip
 * values, a footer and one of loading, error, empty view or list. A press on a card comes back
 * through act() as a row and an action, which opens one of two sheets, and both sheets end in
 * answer(). The page never edits a row itself: after a recorded answer the cubit loads the list
 * again and show() draws the result.
 */
#include "business_claims_page.h"

#include "business_claim_card_delegate.h"
#include "claim_dispute_sheet.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/frame/flow_row.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

// Members are initialised in the order the header declares them. m_list must stay ahead of m_rows
// and m_cards, and m_content ahead of m_states, because each is passed on as soon as it is built.
BusinessClaimsPage::BusinessClaimsPage(std::unique_ptr<BusinessClaimsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_waiting(new CusFilterChip(QString(), true, [this](bool) { m_cubit->loadPending(true); }))
    , m_all(new CusFilterChip(QString(), false, [this](bool) { m_cubit->loadPending(false); }))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<ClaimSummaryModel>(
          [](const ClaimSummaryModel &claim) { return claim.claimNumber; }, m_list))
    , m_cards(new BusinessClaimCardDelegate(
          m_list, [this](const QString &id) { return m_cubit->sending(id); }))
    , m_content(new QStackedWidget)
    , m_states(new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                  .child = m_content,
                                  .onRefresh = [this] { return m_cubit->reload(); }}))
    , m_connectivity(nullptr)
{
    // The chips were built with an empty label, so these two calls give them their text. The
    // lambdas hold the chip itself, not the page.
    followLanguage(m_waiting, [chip = m_waiting] { chip->setLabel(l10n::bizClaimAwait(chip)); });
    followLanguage(m_all, [chip = m_all] {
        chip->setLabel(l10n::adminLegalAcceptancesFilterAllLbl(chip));
    });
    auto *head = new QWidget;
    auto *headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s4);
    headColumn->setSpacing(Spacing::s8);
    auto *chips = new FlowRow(Spacing::s8);
    chips->add(m_waiting);
    chips->add(m_all);
    headColumn->addWidget(chips);
    headColumn->addWidget(new KitText(
        {.key = &l10n::bizClaimsSub,
         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));

    m_list->setRowDelegate(m_cards);
    m_list->setRowsModel(m_rows);
    // The view and the delegate must share one model, since act() looks up the row number it gets
    // from the delegate in m_rows.
    m_cards->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setOnLoadMore([this] { m_cubit->loadMore(); });
    m_cards->setOnAction([this](int row, int action) { act(row, action); });
    // A change in what is being sent comes without a new list state, so show() may not run. The
    // kept card layouts are dropped first, then the view repaints and lays out its rows again,
    // asking sending() afresh.
    m_cubit->setOnSendingChanged([this] {
        m_cards->forgetLayouts();
        m_list->viewport()->update();
        m_list->doItemsLayout();
    });
    m_content->addWidget(m_list);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(head);
    column->addWidget(m_states, 1);
    // Coming online loads the first page under the filter already shown; going offline leaves the
    // list alone.
    m_connectivity = new ConnectivityWrapper(body, [this](bool online) {
        if (online)
            m_cubit->load();
    });
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::bizClaimsTitle)), .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Listening starts before the first load, so no state that load publishes is missed.
    m_subscription =
        m_cubit->listen([this](const BusinessClaimsCubit::State &state) { show(state); });
    // Draws the state the cubit already holds, so the widgets agree with it before the load
    // changes anything.
    show(m_cubit->state());
    m_cubit->loadPending(true);
}

BusinessClaimsPage::~BusinessClaimsPage()
{
    // Both callbacks capture this page and touch its widgets. They are taken off before close(),
    // so nothing published during or after closing can reach a page that is being destroyed.
    m_subscription = {};
    m_cubit->setOnSendingChanged({});
    m_cubit->close();
}

void BusinessClaimsPage::show(const BusinessClaimsCubit::State &state)
{
    // The chips follow the cubit's query rather than the press, so exactly one of them is on after
    // every state.
    m_waiting->setValue(m_cubit->pending());
    m_all->setValue(!m_cubit->pending());
    const bool empty = state.items.empty();
    const bool loaded = state.status == PagedListStatus::loaded ||
                        state.status == PagedListStatus::loadingMore ||
                        (state.status == PagedListStatus::failed && !empty);
    m_rows->showRows(state.items);
    // The rows may have changed, so layouts kept for the earlier ones must not be used to draw
    // these.
    m_cards->forgetLayouts();
    m_list->setFooterStatus(state.status == PagedListStatus::loadingMore ? PagingFooterStatus::loading
                                                                          : PagingFooterStatus::idle);
    const bool failed = state.status == PagedListStatus::failed;
    // Loading and error take the whole view only when there are no rows. If the next page fails
    // with 20 rows shown, the 20 stay; the same failure with 0 rows shows the error with its
    // message.
    m_states->setLoading(empty && (state.status == PagedListStatus::initial ||
                                   state.status == PagedListStatus::loading));
    m_states->setError(failed && empty ? std::optional(messageCode(state.errorCode, this))
                                       : std::nullopt);
    // No rows is not enough for the empty view: the load must also have finished. During a first
    // load the list stays the current widget behind the loading state.
    if (loaded && empty) {
        if (!m_empty) {
            m_empty = new EmptyData(
                {.icon = {QStringLiteral("verified")}, .title = l10n::bizClaimEmpty(this)});
            m_content->addWidget(m_empty);
        }
        m_content->setCurrentWidget(m_empty);
    } else {
        m_content->setCurrentWidget(m_list);
        if (m_empty) {
            // removeWidget() only takes the view out of the stack, so it still has to be deleted.
            // The pointer is cleared at once because emptyView() promises null, and the next empty
            // result builds a new view.
            m_content->removeWidget(m_empty);
            m_empty->deleteLater();
            m_empty = nullptr;
        }
    }
}

void BusinessClaimsPage::act(int row, int action)
{
    // The row number comes from the view, so it is checked against the model as it is now. With 3
    // rows, 0 to 2 pass and -1 or 3 is ignored.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    // A copy, because a later state can replace the rows while the sheet is open.
    const ClaimSummaryModel claim = m_rows->at(row);
    // A claim that already has a decision, or whose answer is on its way, opens no sheet.
    if (claim.merchantDecision || m_cubit->sending(claim.id))
        return;
    if (action == BusinessClaimCardDelegate::verify)
        launch(confirmOurs(claim));
    else if (action == BusinessClaimCardDelegate::dispute)
        launch(dispute(claim));
}

QCoro::Task<void> BusinessClaimsPage::confirmOurs(ClaimSummaryModel claim)
{
    const Owner owner(this);
    // The texts are read now and captured by value, so the builder needs nothing from this page.
    const QString title = l10n::bizClaimVerifyBtn(this);
    const QString body = l10n::bizClaimAttest(this);
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    const VornaSheetBuilder sheet = [title, body](VornaSheet &host) -> QWidget * {
        return new DailogueYesNoBottomSheet({.onYes = [&host] { host.closeSheet(true); },
                                             .yesText = title,
                                             .title = title,
                                             .message = body,
                                             .icon = VornaIcon{QStringLiteral("verified")}},
                                            &host);
    };
    // The result is empty when the sheet closes without an answer. That and false both stop here;
    // only true sends the decision.
    const std::optional<bool> yes = co_await owner.call(showVornaSheet<bool>(this, sheet, options));
    if (!yes || !*yes)
        co_return;
    co_await owner.call(answer(claim.id, QStringLiteral("ours"), QString()));
}

QCoro::Task<void> BusinessClaimsPage::dispute(ClaimSummaryModel claim)
{
    const Owner owner(this);
    const VornaSheetOptions options{.isScrollControlled = true};
    const VornaSheetBuilder sheet = [](VornaSheet &) { return new ClaimDisputeSheet; };
    // Only a missing result means cancelled. An empty note is still a result and is sent as
    // "not_ours" without a reason.
    const std::optional<QString> note = co_await owner.call(showVornaSheet<QString>(this, sheet, options));
    if (!note)
        co_return;
    co_await owner.call(answer(claim.id, QStringLiteral("not_ours"), *note));
}

QCoro::Task<void> BusinessClaimsPage::answer(QString claimId, QString decision, QString note)
{
    const Owner owner(this);
    const ClaimWriteOutcome outcome =
        co_await owner.call(m_cubit->verify(claimId, decision, note));
    // Another answer to this claim is already running and will report its own result, so this
    // press shows neither a snack nor a haptic.
    if (outcome.busy)
        co_return;
    if (outcome.written) {
        launch(VornaHaptics::confirmSequence());
        showSnack(this,
                  decision == u"ours" ? l10n::bizClaimVerifiedSnack(this)
                                      : l10n::bizClaimDisputedSnack(this),
                  SnackType::success);
        co_return;
    }
    launch(VornaHaptics::refuseSequence());
    showSnack(this, messageCode(outcome.code, this), SnackType::error);
}

bool BusinessClaimsPage::event(QEvent *event)
{
    // The base class handles the event first and its result is returned unchanged. The cards are
    // drawn by the delegate, so layouts kept from the old appearance or language have to be
    // dropped here.
    const bool handled = QWidget::event(event);
    if (event->type() == appearanceChangeEvent() || event->type() == QEvent::LanguageChange)
        m_cards->forgetLayouts();
    return handled;
}

}  // namespace vorna
