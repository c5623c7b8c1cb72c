#pragma once

#include "features/notification/data/models/notification_state.h"

#include "core/bloc/subscription.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <chrono>
#include <optional>

class QStackedWidget;

namespace vorna {

class AppBarButton;
class EmptyData;
class NoticountCubit;
class NotificationCubit;
class NotificationTileDelegate;
class OfflineSnack;
class PagedListView;
class ReadStateView;
class VornaAppBar;
template <typename Row> class RowListModel;

// The inbox, "/NotificationPage": the entries in the server's order, read twenty at a
// time as the list nears its end, with pull to refresh, "Mark all as seen" while an entry
// is unseen, and a tap that marks an entry seen and opens what it is about.
class NotificationPage final : public QWidget
{
    Q_OBJECT

public:
    // While offline, how often the page asks whether the connection is back.
    static constexpr std::chrono::milliseconds kOfflineRecheck{3000};

    // Reads NotificationCubit and NoticountCubit from the scope above parent.
    explicit NotificationPage(QWidget *parent);
    ~NotificationPage() override;

    VornaAppBar *appBar() const { return m_appBar; }
    // Shown while the inbox has an unseen entry.
    AppBarButton *markAllButton() const { return m_markAll; }
    PagedListView *list() const { return m_list; }
    ReadStateView *readState() const { return m_view; }
    // The state card on screen when the list is not: the first "Trying to fetch data" or
    // "No Notification yet"; null while the list shows.
    EmptyData *emptyState() const;
    OfflineSnack *offlineBanner() const { return m_offline; }
    NotificationTileDelegate *tileDelegate() const { return m_delegate; }

    // Opens the entry of row, as a tap does.
    void open(int row);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void show(const NotificationState &state);
    void onScroll();
    void readTexts();
    void buildEmptyStates();
    QCoro::Task<void> start();
    // Offline: the banner, and a look again later; online again: the banner goes and the
    // inbox is read.
    QCoro::Task<void> followConnection();
    QCoro::Task<void> markAllAsSeen();

    NotificationCubit &m_cubit;
    NoticountCubit &m_counts;
    VornaAppBar *m_appBar;
    AppBarButton *m_markAll;
    PagedListView *m_list;
    RowListModel<NotificationModel> *m_rows;
    NotificationTileDelegate *m_delegate;
    QStackedWidget *m_content;
    EmptyData *m_initial = nullptr;
    EmptyData *m_none = nullptr;
    ReadStateView *m_view;
    OfflineSnack *m_offline;
    Subscription m_subscription;
    bool m_loadingMore = false;
    std::optional<Clock::TimerId> m_recheck;
};

}  // namespace vorna
