/*
 * Shows the audit log as a paged list driven by its cubit. Each state the cubit emits goes through
 * show(), which turns it into rows, a footer, a loading flag, an error and the choice between the
 * list and the empty notice. Input runs the other way: nearing the end of the list, pulling to
 * refresh and retrying all call the cubit, and the answer comes back as a new state. The list
 * model, the delegate and the state view must exist before the first show().
 */
#include "audit_log_page_view.h"

#include "widget/audit_log_row_delegate.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "l10n/l10n.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

AuditLogPageView::AuditLogPageView(std::unique_ptr<AuditLogCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<AuditLogEntryModel>(
          [](const AuditLogEntryModel &entry) {
              // Gives one line per entry from the parts its card draws, such as "dealer.suspend,
              // admin · dealer, 2026-12-12".
              return entry.action + QStringLiteral(", ") + entry.actorRole +
                     QStringLiteral(" · ") + entry.entityType + QStringLiteral(", ") +
                     AuditLogRowDelegate::dayText(entry);
          },
          m_list))
    , m_cards(new AuditLogRowDelegate(m_list))
    , m_empty(new KeyedEmptyData({.icon = VornaIcon{QStringLiteral("history")},
                                  .title = &l10n::noResultsFound}))
    , m_content(new QStackedWidget)
{
    // As a child of the list, the delegate is deleted together with it.
    m_cards->setParent(m_list);
    m_list->setRowDelegate(m_cards);
    m_list->setRowsModel(m_rows);
    m_cards->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Within 200 px of the end, or while the entries do not fill the list.
    m_list->setOnLoadMore([this] { m_cubit->loadMore(); });
    auto *listRefresh =
        new VornaRefreshIndicator([this] { return m_cubit->reloadFresh(); }, m_list);
    auto *emptyRefresh =
        new VornaRefreshIndicator([this] { return m_cubit->reloadFresh(); }, m_empty);
    // The order matters: the list is index 0 and the empty notice index 1, which show() and
    // showsEmpty() use as bare numbers. Each has its own refresh indicator, so an empty log can be
    // refreshed too.
    m_content->addWidget(listRefresh);
    m_content->addWidget(emptyRefresh);
    m_states = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                  .child = m_content,
                                  .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    // show() turns the error code into finished text, so after a language change the current state
    // has to be shown again to get the message in the new language.
    followLanguage(m_states, [this] {
        m_cards->forgetLayouts();
        show(m_cubit->state());
    });
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::viewAuditLog)), .body = m_states}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Listening starts before load(), so no state that load() emits is missed; the direct show()
    // draws the state held until then.
    m_subscription = m_cubit->listen([this](const AuditLogCubit::State &state) { show(state); });
    show(m_cubit->state());
    m_cubit->load();
}

AuditLogPageView::~AuditLogPageView()
{
    // The subscription goes first, so nothing emitted while the cubit closes can reach show().
    m_subscription = {};
    m_cubit->close();
}

bool AuditLogPageView::showsEmpty() const
{
    return m_content->currentIndex() == 1;
}

void AuditLogPageView::show(const AuditLogCubit::State &state)
{
    const bool empty = state.items.empty();
    // Only a load without entries counts as loading here; a reload that still holds rows leaves
    // them on screen.
    const bool loading = empty && (state.status == PagedListStatus::initial ||
                                   state.status == PagedListStatus::loading);
    m_rows->showRows(state.items);
    // The end footer needs a loaded, non-empty list with nothing further to fetch: 12 entries with
    // hasMore false show it, while an empty log or a failed further page stays idle.
    PagingFooterStatus footer = PagingFooterStatus::idle;
    if (state.status == PagedListStatus::loadingMore)
        footer = PagingFooterStatus::loading;
    else if (!empty && !state.hasMore && state.status == PagedListStatus::loaded)
        footer = PagingFooterStatus::end;
    m_list->setFooterStatus(footer);
    m_states->setLoading(loading);
    // A failed further page keeps the list as it was, without a message.
    m_states->setError(state.status == PagedListStatus::failed && empty
                           ? std::optional(messageCode(state.errorCode, this))
                           : std::nullopt);
    // The empty notice needs a finished load without entries; a first load that is running or has
    // failed stays on index 0.
    m_content->setCurrentIndex(!loading && empty && state.status == PagedListStatus::loaded ? 1
                                                                                            : 0);
}

}  // namespace vorna
