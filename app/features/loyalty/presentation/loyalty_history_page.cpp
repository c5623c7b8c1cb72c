/*
 * Shows the points ledger as a list fed by a LoyaltyHistoryCubit. The constructor wires list, row
 * model, delegate and read-state view together, then subscribes and starts the first load; after
 * that, show() derives the display from the cubit's state at each change. What the user does goes
 * the other way, as calls to load, loadMore or reloadFresh.
 */
#include "loyalty_history_page.h"

#include "features/loyalty/presentation/cubit/loyalty_history_cubit.h"
#include "features/loyalty/presentation/widgets/ledger_row_delegate.h"
#include "features/loyalty/presentation/widgets/ledger_row_paint.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

namespace {

// What the read states show in place of a reason: the same words for every failure.
QString historyErrorText(const QWidget *context)
{
    return messageCode(u"somethingWentWrong", context);
}

}  // namespace

// Members are initialised in the order the header declares them. The row model, the delegate and
// the read-state view are built from m_list, so it must stay declared before them.
LoyaltyHistoryPage::LoyaltyHistoryPage(QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::make_unique<LoyaltyHistoryCubit>())
    , m_list(new PagedListView)
    , m_rows(new RowListModel<LoyaltyLedgerItem>(
          [this](const LoyaltyLedgerItem &item) -> QString {
              const LedgerRowText text = LedgerRowText::of(item, this);
              return text.label + u' ' + text.points + u' ' + text.time;
          },
          m_list))
    , m_delegate(new LedgerRowDelegate(m_list, [list = m_list] { return list->textScale(); }))
    , m_view(new ReadStateView({
          .onRetry = [this] { m_cubit->load(); },
          .child = m_list,
          .errorIcon = VornaIcon{QStringLiteral("error_outline")},
          .onRefresh = [this] { return m_cubit->reloadFresh(); },
      }))
    , m_empty(new KitText({.key = &l10n::noPointsHistoryYet,
                           .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); },
                           .alignment = Qt::AlignCenter}))
    , m_stack(new QStackedWidget)
{
    // The list becomes the delegate's parent and so deletes it.
    m_delegate->setParent(m_list);
    m_list->setRowDelegate(m_delegate);
    m_list->setRowsModel(m_rows);
    m_delegate->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setOnLoadMore([this] { m_cubit->loadMore(); });
    m_empty->setContentsMargins(Spacing::s24, Spacing::s24, Spacing::s24, Spacing::s24);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_empty);
    // A shown error is worded again when the language changes; the check keeps this from raising
    // an error where there is none.
    followLanguage(m_view, [this] {
        if (m_view->error())
            m_view->setError(historyErrorText(m_view));
    });

    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(&l10n::pointsHistoryTitle), .body = m_stack}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Listening starts before load(), so the states of the first read reach show(); the direct
    // call draws the state held until then.
    m_subscription = m_cubit->listen([this](const auto &) { show(); });
    show();
    m_cubit->load();
}

LoyaltyHistoryPage::~LoyaltyHistoryPage()
{
    // Dropped first, so that a state emitted while the cubit closes cannot reach a page being
    // destroyed.
    m_subscription = {};
    m_cubit->close();
}

bool LoyaltyHistoryPage::showsEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}

void LoyaltyHistoryPage::show()
{
    const auto &state = m_cubit->state();
    // True when the cubit's own rows are to be shown, including a finished read that found none. A
    // reload over 20 items keeps those 20 on screen, while loading with no items gives the
    // placeholders.
    const bool read = state.status == PagedListStatus::loaded ||
                      state.status == PagedListStatus::loadingMore ||
                      (state.status == PagedListStatus::failed && !state.items.empty()) ||
                      (state.status == PagedListStatus::loading && !state.items.empty());
    const bool firstFailed = state.status == PagedListStatus::failed && state.items.empty();
    // Only a finished read counts as empty; no items while loading says nothing yet about the
    // ledger.
    const bool empty = state.status == PagedListStatus::loaded && state.items.empty();
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_empty) : m_view);
    // After a failed first page neither branch runs: the model keeps the rows it had and the error
    // set below takes over.
    if (read)
        m_rows->showRows(state.items);
    else if (!firstFailed)
        m_rows->showRows(LoyaltyHistoryCubit::placeholderRows());
    // A further page that fails is silent: the loader goes and the end asks again.
    m_list->setFooterStatus(state.status == PagedListStatus::loadingMore
                                ? PagingFooterStatus::loading
                                : PagingFooterStatus::idle);
    // The two flags are never true together, so the view is loading, failed or showing rows, one
    // at a time.
    m_view->setLoading(!read && !firstFailed);
    m_view->setError(firstFailed ? std::optional(historyErrorText(this)) : std::nullopt);
}

}  // namespace vorna
