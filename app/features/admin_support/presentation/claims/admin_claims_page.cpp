/*
 * Shows the claims as a paged list of cards and opens one on a tap. Each cubit state goes through
 * show(), which replaces the rows and picks between the loading, error, empty and list views.
 * Scrolling asks the cubit for more, while pulling, retrying, reconnecting and coming back from a
 * claim read the list again. The list and its card delegate work on the same row model.
 */
#include "admin_claims_page.h"

#include "admin_claim_card_delegate.h"

#include "features/admin_support/api/admin_support_routes.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "l10n/l10n.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

AdminClaimsPage::AdminClaimsPage(std::unique_ptr<AdminClaimsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<ClaimSummaryModel>(
          [](const ClaimSummaryModel &claim) { return claim.claimNumber; }, m_list))
    , m_cards(new AdminClaimCardDelegate(m_list))
    , m_sub(new KitText({.key = &l10n::adminClaimsSub,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_listPage(new QWidget)
    , m_empty(new KeyedEmptyData({.icon = VornaIcon{QStringLiteral("checklist")},
                                  .title = &l10n::adminClaimsEmpty}))
    , m_content(new QStackedWidget)
    , m_states(nullptr)
    , m_connectivity(nullptr)
{
    m_cards->setParent(m_list);
    m_list->setRowDelegate(m_cards);
    m_list->setRowsModel(m_rows);
    // The delegate needs the model as well as the list does, since it draws the cards from it.
    m_cards->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setOnLoadMore([this] { m_cubit->loadMore(); });
    connect(m_list, &PagedListView::rowActivated, this, [this](int row) {
        // The index comes from the view, so it is checked against the rows held now before at() is
        // used.
        if (row >= 0 && row < m_rows->rowCount())
            launch(openClaim(m_rows->at(row).id));
    });
    auto *refresh = new VornaRefreshIndicator([this] { return m_cubit->reloadFresh(); }, m_list);
    auto *column = new QVBoxLayout(m_listPage);
    column->setContentsMargins(0, Spacing::s12, 0, 0);
    column->setSpacing(Spacing::s4);
    auto *subRow = new QHBoxLayout;
    subRow->setContentsMargins(Spacing::s16, 0, Spacing::s16, 0);
    subRow->addWidget(m_sub);
    column->addLayout(subRow);
    column->addWidget(refresh, 1);
    m_content->addWidget(m_listPage);
    m_content->addWidget(m_empty);

    m_states = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                  .child = m_content,
                                  .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    // Card layouts made in the old language are dropped, and show() runs again because it turns
    // the error code into finished text that would not change by itself.
    followLanguage(m_states, [this] {
        m_cards->forgetLayouts();
        show(m_cubit->state());
    });
    m_connectivity =
        new ConnectivityWrapper({.onReconnect = [this] { m_cubit->load(); }}, m_states);
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::adminClaimsTitle)), .body = m_connectivity},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Listening starts before the load so that none of its states is missed.
    m_subscription =
        m_cubit->listen([this](const AdminClaimsCubit::State &state) { show(state); });
    show(m_cubit->state());
    m_cubit->load();
}

AdminClaimsPage::~AdminClaimsPage()
{
    // Ends the listening before closing, so closing cannot reach show() during destruction.
    m_subscription = {};
    m_cubit->close();
}

bool AdminClaimsPage::showsEmpty() const
{
    return m_content->currentWidget() == m_empty;
}

void AdminClaimsPage::show(const AdminClaimsCubit::State &state)
{
    const bool empty = state.items.empty();
    // Loading counts only while there are no rows, so a reload keeps the cards on screen instead
    // of covering them.
    const bool loading = empty && (state.status == PagedListStatus::initial ||
                                   state.status == PagedListStatus::loading);
    m_rows->showRows(state.items);
    // The rows may have changed under the same indexes, so layouts kept from before no longer
    // hold.
    m_cards->forgetLayouts();
    m_list->setFooterStatus(state.status == PagedListStatus::loadingMore
                                ? PagingFooterStatus::loading
                                : PagingFooterStatus::idle);
    m_states->setLoading(loading);
    // A failure takes over the page only when there is nothing to show; with rows present, they
    // stay.
    m_states->setError(state.status == PagedListStatus::failed && empty
                           ? std::optional(messageCode(state.errorCode, this))
                           : std::nullopt);
    m_content->setCurrentWidget(!loading && empty ? static_cast<QWidget *>(m_empty) : m_listPage);
}

// Takes the id by value, because the row it came from can be replaced while the claim is open.
QCoro::Task<void> AdminClaimsPage::openClaim(QString claimId)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    auto opening = navigator->push(kAdminClaimDetailRoute, std::move(claimId));
    co_await owner.call(std::move(opening));
    // Runs once the push has finished, so that changes made to the claim show up in the list.
    m_cubit->load();
}

}  // namespace vorna
