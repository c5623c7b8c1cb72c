#pragma once

#include "features/history/presentation/widgets/history_card_delegate.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

class QStackedLayout;
class QTabBar;
class QVBoxLayout;

namespace vorna {

enum class HistorySource;
class ActiveRole;
class ConnectivityWrapper;
class EmptyData;
class HistoryState;
class HistoryTabsCubit;
class KitDivider;
class PagedListView;
class RatingCubit;
class ReadStateView;
class RequestChangeCubit;
class VornaAppBar;
struct Order;
template <typename Row> class RowListModel;

// The legacy order history in three tabs with their totals: the own history (the user's own
// orders, or every order of their business with what each member still has to hand over) or
// the linked members' history (the business's orders with what the member owes it). Loads
// the active tab when shown, on a tab, a pull, the connection's return and a change made here.
class HistoryPage final : public QWidget
{
    Q_OBJECT

public:
    using Kind = HistoryCardDelegate::Kind;

    HistoryPage(Kind kind, QString active, QWidget *parent);
    ~HistoryPage() override;

    const QString &active() const { return m_active; }
    QTabBar *tabs() const { return m_tabs; }
    PagedListView *list() const { return m_list; }
    HistoryCardDelegate *cards() const { return m_cards; }
    // The unpaid lines above the tabs, as shown.
    QStringList summaryLines() const;
    // The view shown in place of the list (the empty tab, nothing fetched yet), or null.
    EmptyData *emptyView() const;
    // Runs a card's action, as its click does.
    void act(int row, int action);

private:
    void get(const QString &status);
    void onTabTap(int index);
    void show(const HistoryState &state);
    void showSummary(const HistoryState &state);
    void showEmpty(const QString &title, const QString &subtitle, bool orderButton);
    void loadMoreNearEnd();
    bool actingAsBusiness() const;
    HistorySource source() const;
    QCoro::Task<void> rate(Order order);
    QCoro::Task<void> changeStatus(Order order);
    QCoro::Task<void> confirmPaid(Order order);

    Kind m_kind;
    QString m_active;
    HistoryTabsCubit &m_history;
    RequestChangeCubit &m_changes;
    RatingCubit *m_rating = nullptr;
    const ActiveRole *m_role = nullptr;
    std::function<void(const QString &)> m_load;
    std::function<void(const QString &)> m_loadMore;
    VornaAppBar *m_appBar;
    QWidget *m_summary;
    QVBoxLayout *m_summaryLines;
    KitDivider *m_progress;
    QTabBar *m_tabs;
    QWidget *m_tabRow;
    PagedListView *m_list;
    RowListModel<Order> *m_rows;
    HistoryCardDelegate *m_cards;
    QWidget *m_content;
    QStackedLayout *m_stack;
    ReadStateView *m_body;
    ConnectivityWrapper *m_connectivity;
    EmptyData *m_empty = nullptr;
    QString m_emptyKey;
    bool m_loadMoreAsked = false;
    Subscription m_historySubscription;
    Subscription m_changeSubscription;
    Subscription m_ratingSubscription;
};

}  // namespace vorna
