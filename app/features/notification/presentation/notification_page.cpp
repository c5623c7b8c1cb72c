/*
 * Shows the inbox cubit's state as a list, a card or an error, and turns scrolling, taps and the
 * app bar button into calls on that cubit. Data comes back one way only: the cubit emits, show()
 * redraws, and no action changes the rows itself. Beside that runs a connectivity loop, which
 * drives the offline banner and reads the inbox again once the connection returns. Work that waits
 * is launched as a coroutine with an Owner made from the page.
 */
#include "notification_page.h"

#include "notification_cubit.h"
#include "widgets/notification_tile_delegate.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/provider.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/notifications/noticount_cubit.h"
#include "core/notifications/notification_opener.h"
#include "core/notifications/opener_identity.h"
#include "core/utils/connectivity_check.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

const VornaIcon kInboxFetchIcon{QStringLiteral("notification_important"), true};

}  // namespace

// Members are initialised in the order the class declares them, and that order matters: m_rows and
// m_delegate are given m_list, and m_view is given m_content.
NotificationPage::NotificationPage(QWidget *parent)
    : QWidget(parent)
    , m_cubit(read<NotificationCubit>(parent))
    , m_counts(read<NoticountCubit>(parent))
    , m_appBar(new VornaAppBar(l10n::notification(parent)))
    , m_markAll(new AppBarButton(VornaIcon{QStringLiteral("done_all")},
                                 [this] { launch(markAllAsSeen()); }))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<NotificationModel>(
          [](const NotificationModel &item) { return item.notification; }, m_list))
    , m_delegate(new NotificationTileDelegate(m_list, currentAudience(parent)))
    , m_content(new QStackedWidget)
    , m_view(new ReadStateView({
          .onRetry = [this] { launch(m_cubit.getNotification()); },
          .child = m_content,
          .errorIcon = kInboxFetchIcon,
          .onRefresh = [this] { return m_cubit.getNotification(); },
      }))
    , m_offline(new OfflineSnack)
{
    m_appBar->addAction(m_markAll);
    m_markAll->hide();
    m_list->setRowDelegate(m_delegate);
    m_list->setRowsModel(m_rows);
    m_delegate->setRowsModel(m_rows);
    m_list->setOnLoadMore([this] { onScroll(); });
    m_list->setContentsMargins(0, 8, 0, 8);
    // Rows wrap their text: a new width (the window's, a scroll bar's) lays them out again.
    m_list->setResizeMode(QListView::Adjust);
    connect(m_list, &PagedListView::rowActivated, this, &NotificationPage::open);
    // The list must be added before the cards: it takes index 0 and is the current widget until
    // show() chooses.
    m_content->addWidget(m_list);
    buildEmptyStates();

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_view, 1);
    column->addWidget(m_offline);
    m_offline->hide();
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = body}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    readTexts();
    m_subscription = m_cubit.listen([this](const NotificationState &state) { show(state); });
    // The state the cubit already holds is shown at once, so a restored inbox is on screen before
    // the first read.
    show(m_cubit.state());
    // After the first frame.
    QTimer::singleShot(0, this, [this] { launch(start()); });
}

NotificationPage::~NotificationPage()
{
    if (m_recheck)
        Clock::current().cancelTimer(*m_recheck);
}

void NotificationPage::buildEmptyStates()
{
    // The cards take their texts when they are made, so a language change makes them anew.
    // Deleting them shifts the stack, but they return in the same order behind the list: initial
    // at 1, none at 2. If none was showing, shown is 2, the stack falls back to the list at 0, and
    // index 2 is chosen again at the end.
    const int shown = m_content->currentIndex();
    delete m_initial;
    delete m_none;
    m_initial = new EmptyData({.icon = kInboxFetchIcon, .title = l10n::tryingToFetchData(this)});
    m_none = new EmptyData({.icon = VornaIcon{QStringLiteral("notifications_none")},
                            .title = l10n::noNotificationYet(this)});
    m_content->addWidget(m_initial);
    m_content->addWidget(m_none);
    if (shown >= 0)
        m_content->setCurrentIndex(shown);
}

EmptyData *NotificationPage::emptyState() const
{
    return qobject_cast<EmptyData *>(m_content->currentWidget());
}

QCoro::Task<void> NotificationPage::start()
{
    const Owner owner(this);
    // The banner is still hidden here, so followConnection does not read the inbox itself and the
    // first read comes once, from the next line. Started offline, that read does nothing, and the
    // loop reads when the connection is back.
    co_await owner.call(followConnection());
    launch(m_cubit.getNotification());
}

QCoro::Task<void> NotificationPage::followConnection()
{
    const Owner owner(this);
    // The timer that led here has fired, so its id is forgotten and the destructor will not cancel
    // it.
    m_recheck.reset();
    const bool online = co_await owner.call(checkConnectivity());
    // Must be asked before setVisible changes the answer. isVisibleTo ignores whether the page
    // itself is on screen, so a return of the connection is noticed under another page too.
    const bool wasOffline = m_offline->isVisibleTo(this);
    m_offline->setVisible(!online);
    // Each offline answer starts the next wait of 3000 ms. An online one starts none, so the loop
    // ends there.
    if (!online) {
        const QPointer<NotificationPage> page(this);
        m_recheck = Clock::current().startTimer(kOfflineRecheck, [page] {
            if (page)
                launch(page->followConnection());
        });
    } else if (wasOffline) {
        launch(m_cubit.getNotification());
    }
}

void NotificationPage::show(const NotificationState &state)
{
    using Status = NotificationState::Status;
    if ((state.isSuccess() && !state.loadingMore) || state.status == Status::error)
        m_loadingMore = false;
    m_markAll->setVisible(state.isSuccess() && state.hasUnseen());
    m_view->setLoading(state.status == Status::loading);
    m_view->setError(state.status == Status::error ? std::optional(messageCode(state.code, this))
                                                   : std::nullopt);
    switch (state.status) {
    case Status::initial:
        m_rows->replaceAll({});
        m_content->setCurrentWidget(m_initial);
        break;
    // Rows and content stay as they were; the error is shown by m_view, set above.
    case Status::error:
        break;
    case Status::loading:
    case Status::success:
        m_rows->showRows(state.items);
        // Only a success without entries shows the "none" card. While loading, the list stays in
        // front with the items the state brings.
        m_content->setCurrentWidget(
            state.isSuccess() && state.items.empty() ? static_cast<QWidget *>(m_none) : m_list);
        break;
    }
    if (state.loadingMore)
        m_list->setFooterStatus(PagingFooterStatus::loading);
    else if (state.isSuccess() && !state.hasMore)
        m_list->setFooterStatus(PagingFooterStatus::end);
    else
        m_list->setFooterStatus(PagingFooterStatus::idle);
}

void NotificationPage::onScroll()
{
    if (m_loadingMore)
        return;
    const NotificationState &state = m_cubit.state();
    if (!state.isSuccess() || !state.hasMore || state.loadingMore)
        return;
    // The cubit reports loadingMore only after its connectivity check. This flag covers the gap,
    // in which further scrolling would otherwise ask for the same page again.
    m_loadingMore = true;
    m_cubit.loadMoreNotifications();
}

void NotificationPage::open(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    // A copy, not a reference: markSeenLocally emits, show() then replaces the rows, and a
    // reference into them would no longer hold for the lines below.
    const NotificationModel item = m_rows->at(row);
    if (!item.seen) {
        m_cubit.markSeenLocally(item.id);
        m_cubit.seen(item.id);
    }
    launch(openNotification(this, item.target()));
}

QCoro::Task<void> NotificationPage::markAllAsSeen()
{
    const Owner owner(this);
    if (!m_cubit.state().isSuccess() || !m_cubit.state().hasUnseen())
        co_return;
    co_await owner.call(m_cubit.seenAll());
    // Asked for after a failure too, since the count comes from the server and not from this list.
    launch(m_counts.getUnreadNotiCount());
    // Checked again because seenAll reports nothing back. Offline, the entries are still unseen;
    // after a failure the state is an error; in both cases no message appears.
    if (m_cubit.state().isSuccess() && !m_cubit.state().hasUnseen())
        showSnack(this, l10n::allMarkedAsSeen(this), SnackType::success);
}

void NotificationPage::readTexts()
{
    m_appBar->setTitle(l10n::notification(this));
    m_markAll->setToolTip(l10n::markAllAsSeen(this));
    m_markAll->setAccessibleName(l10n::markAllAsSeen(this));
}

// The list is the timer's context object, so the delayed layout is dropped if the list is
// destroyed first.
bool NotificationPage::event(QEvent *event)
{
    // The rows take their new height in the list's own handling of the change; the scroll
    // bar that comes or goes with it changes their width once more.
    if (event->type() == appearanceChangeEvent())
        QTimer::singleShot(0, m_list, [list = m_list] { list->doItemsLayout(); });
    return QWidget::event(event);
}

void NotificationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        buildEmptyStates();
        // The role and the time under an entry are translated while painting and do not count in
        // the row's height, so a repaint is enough.
        m_list->viewport()->update();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
