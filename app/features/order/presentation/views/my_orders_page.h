#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QStackedLayout;
class QTabBar;

namespace vorna {

class ActiveRole;
class ConnectivityWrapper;
class EmptyData;
class HistoryOrderCardDelegate;
class OrderListCubit;
class PagedListView;
class ReadStateView;
class SearchField;
class VornaAppBar;
struct OrderListState;
struct OrderV2Model;
template <typename Row> class RowListModel;

// The customer's orders ("All orders" for an administrator): three tabs with their counts,
// a search, a paged list of order cards and the empty states. Reads the app's
// OrderListCubit, reloads it on every order change and opens a card's order.
class MyOrdersPage final : public QWidget
{
    Q_OBJECT

public:
    explicit MyOrdersPage(QWidget *parent);
    ~MyOrdersPage() override;

    VornaAppBar *appBar() const { return m_appBar; }
    QTabBar *tabBar() const { return m_tabs; }
    SearchField *searchField() const { return m_search; }
    ReadStateView *body() const { return m_body; }
    // The offline banner over the body.
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    PagedListView *list() const { return m_list; }
    const RowListModel<OrderV2Model> *rows() const { return m_rows; }
    HistoryOrderCardDelegate *cards() const { return m_cards; }
    // The empty-state view while it is shown, else null.
    EmptyData *emptyView() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void show(const OrderListState &state);
    void readTexts();
    void showEmpty(const OrderListState &state);
    // track: the row's "Track live" rather than its detail.
    void openRow(int row, bool track);
    void onTabChanged(int index);
    QCoro::Task<void> refresh();
    bool viewerIsAdmin() const;

    OrderListCubit &m_cubit;
    const ActiveRole &m_role;
    VornaAppBar *m_appBar;
    QTabBar *m_tabs;
    SearchField *m_search;
    PagedListView *m_list;
    RowListModel<OrderV2Model> *m_rows;
    HistoryOrderCardDelegate *m_cards;
    QWidget *m_content;
    QStackedLayout *m_stack;
    EmptyData *m_empty = nullptr;
    QString m_emptyKey;
    ReadStateView *m_body;
    ConnectivityWrapper *m_connectivity;
    bool m_loadMoreAsked = false;
    Subscription m_listSubscription;
    Subscription m_changeSubscription;
};

}  // namespace vorna
