/*
 * Lists the user's support threads and opens the chat of a tapped one. The cubit holds the state;
 * each change runs show(), which picks between placeholder rows, the thread list, the empty view
 * and an error. A tap goes through openThread to runOpen, which pushes the chat route, waits for
 * it to end and then loads the list again. The page owns the cubit and closes it when destroyed.
 */
#include "support_page.h"

#include "support_threads_cubit.h"
#include "widgets/support_thread_row_delegate.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/notifications/notification_opener.h"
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

namespace {

// What the first load's bones are drawn from.
std::vector<SupportThreadModel> placeholderThreads()
{
    // These rows have no threadId, so they must not be opened; openThread refuses taps while the
    // view is loading.
    std::vector<SupportThreadModel> rows(3);
    for (SupportThreadModel &row : rows) {
        row.dealerName = QStringLiteral("Placeholder dealer");
        row.lastMessagePreview = QStringLiteral("A short placeholder message");
    }
    return rows;
}

}  // namespace

SupportPage::SupportPage(std::unique_ptr<SupportThreadsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<SupportThreadModel>(
          [this](const SupportThreadModel &thread) -> QString {
              // The text form of a row: the label alone, or label and preview, such as "Support,
              // Hello", when there is a preview.
              const QString label = supportThreadLabel(thread, this);
              return thread.lastMessagePreview.isEmpty()
                         ? label
                         : label + QStringLiteral(", ") + thread.lastMessagePreview;
          },
          m_list))
    , m_delegate(new SupportThreadRowDelegate(m_list))
    , m_refresh(new VornaRefreshIndicator([this] { return m_cubit->reloadFresh(); }, m_list))
    , m_empty(new KeyedEmptyData({.icon = VornaIcon{QStringLiteral("support_agent")},
                                  .title = &l10n::support,
                                  .subtitle = &l10n::supportThreadsEmpty}))
    , m_stack(new QStackedWidget)
{
    // Parenting the delegate to the list ties its lifetime to the view it paints for.
    m_delegate->setParent(m_list);
    m_list->setRowDelegate(m_delegate);
    m_list->setRowsModel(m_rows);
    m_delegate->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_list, &PagedListView::rowActivated, this, [this](int row) { openThread(row); });
    // The empty view has no pull: only a list with rows refreshes.
    m_stack->addWidget(m_refresh);
    m_stack->addWidget(m_empty);

    m_view = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                .child = m_stack,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    // The state keeps an error code and not its text, so a language change can look the message up
    // again. Layouts the delegate holds were made for the old texts and are dropped.
    followLanguage(m_view, [this] {
        m_delegate->forgetLayouts();
        if (m_cubit->state().errorCode)
            m_view->setError(messageCode(*m_cubit->state().errorCode, m_view));
    });

    auto *frame =
        new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::support)), .body = m_view}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // The listener is in place before the load starts, so the load's states reach show(). The
    // direct call draws the current state first; it needs m_view, which is why this comes after
    // the widgets are built.
    m_subscription = m_cubit->listen([this](const auto &) { show(); });
    show();
    m_cubit->load();
}

SupportPage::~SupportPage()
{
    // The listener goes first: show() must not run for a page that is being torn down, even if
    // closing the cubit changes something.
    m_subscription = {};
    m_cubit->close();
}

bool SupportPage::showsEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}

void SupportPage::openThread(int row)
{
    // The row may be out of date by the time of the call, so it is checked against the current
    // count. During the first load the rows are only placeholders.
    if (row < 0 || row >= m_rows->rowCount() || m_view->isLoading())
        return;
    launch(runOpen(row));
}

QCoro::Task<void> SupportPage::runOpen(int row)
{
    const Owner owner(this);
    const SupportThreadModel thread = m_rows->at(row);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    SupportThreadChoice choice{.page = SupportThreadChoice::Page::customer,
                               .threadId = thread.threadId,
                               .dealerId = {},
                               .title = supportThreadLabel(thread, this)};
    auto opening = navigator->push(kSupportThreadRoute, std::move(choice));
    co_await owner.call(std::move(opening));
    // The chat may have changed the preview and the unread mark, so the list is read again however
    // the route ended. Without a navigator the method has already returned and nothing loads.
    m_cubit->load();
}

void SupportPage::show()
{
    const SupportThreadsState &state = m_cubit->state();
    // Only a load without threads counts as the first. With 4 threads shown, a reload has loading
    // true but firstLoad false, so the rows stay on screen.
    const bool firstLoad = state.loading && state.threads.empty();
    m_view->setLoading(firstLoad);
    m_view->setError(state.errorCode ? std::optional(messageCode(*state.errorCode, this))
                                     : std::nullopt);
    m_rows->showRows(firstLoad ? placeholderThreads() : state.threads);
    // The empty view waits until loading is over, so it does not flash before the first answer.
    // The cast gives both branches of the conditional a common pointer type.
    m_stack->setCurrentWidget(!firstLoad && state.threads.empty()
                                  ? static_cast<QWidget *>(m_empty)
                                  : m_refresh);
}

}  // namespace vorna
