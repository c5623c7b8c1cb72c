#pragma once

#include "features/history/presentation/report/order_report_lists.h"

#include "core/bloc/paged_list_state.h"
#include "core/bloc/subscription.h"
#include "core/navigation/core_routes.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/text_key.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QStackedLayout;
class QStackedWidget;
class QTabBar;

namespace vorna {

class ActivityRowDelegate;
class ConnectivityWrapper;
class CusFilterChip;
class EmptyData;
class OrderReportCardDelegate;
class PagedListView;
class ReadStateView;
class ReportTab;
template <typename Row> class RowListModel;

// The account report, with two tabs of the user's own orders. In the invoices mode: every
// order as an invoice, then the paid ones as receipts; in the activity mode: the orders with
// the All / Paid / Unpaid filter, then the account's activity events. Each list reads fifty
// at a time and the next fifty as it is scrolled to its end; each tab reloads on pull, Retry
// and when the connection comes back, by itself.
class OrderReportPage final : public QWidget
{
    Q_OBJECT

public:
    explicit OrderReportPage(OrderReportMode mode, QWidget *parent = nullptr);
    ~OrderReportPage() override;

    OrderReportMode mode() const { return m_mode; }
    QTabBar *tabs() const { return m_tabs; }
    // The first tab's orders; the receipts (invoices mode) or the events (activity mode).
    ReportOrdersCubit &orders() const { return *m_orders; }
    ReportOrdersCubit *receipts() const { return m_receipts.get(); }
    ActivityEventsCubit *events() const { return m_events.get(); }
    // The first tab and the second.
    ReportTab *tab(int index) const { return m_tabBodies[std::size_t(index)]; }
    // All, Paid and Unpaid; null in the invoices mode.
    CusFilterChip *filterChip(int index) const { return m_chips[std::size_t(index)]; }

private:
    QWidget *buildFilterRow();
    void setFilter(bool paid, bool unpaid);
    void loadOrders();
    void loadSecondTab();
    void relabel();

    OrderReportMode m_mode;
    std::unique_ptr<ReportOrdersCubit> m_orders;
    std::unique_ptr<ReportOrdersCubit> m_receipts;
    std::unique_ptr<ActivityEventsCubit> m_events;
    bool m_paid = false;
    bool m_unpaid = false;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    std::array<ReportTab *, 2> m_tabBodies{};
    std::array<CusFilterChip *, 3> m_chips{};
    ConnectivityWrapper *m_connectivity = nullptr;
    std::array<Subscription, 2> m_subscriptions;
};

// One tab's body: pull to refresh, bones over what is shown while it loads, the error card
// with Retry, the filter row above the list when there is one, the empty view or the list.
class ReportTab final : public QWidget
{
public:
    struct Args
    {
        TextKey emptyMessage;
        VornaIcon emptyIcon;
        std::function<void()> load;
        std::function<QCoro::Task<void>()> refresh;
        std::function<void()> loadMore;
        QWidget *filterRow = nullptr;  // shown only above a list that is not empty
    };

    explicit ReportTab(Args args, QWidget *parent = nullptr);

    PagedListView *list() const { return m_list; }
    ReadStateView *readState() const { return m_view; }
    // The empty view while it is shown, or null.
    EmptyData *emptyView() const;
    QWidget *filterRow() const { return m_filterRow; }
    // Whether the rows shown are the placeholders of a first read.
    bool showsPlaceholders() const { return m_placeholders; }

    // Shows a list holder's state with rows; placeholders while nothing was read.
    template <typename Item, typename Summary>
    void show(const PagedListState<Item, Summary> &state, RowListModel<Item> &rows,
              const std::vector<Item> &placeholders);

private:
    void showRead(bool loading, bool failed, bool empty, bool loadingMore);
    void buildEmpty();

    TextKey m_emptyMessage;
    VornaIcon m_emptyIcon;
    PagedListView *m_list;
    QWidget *m_filterRow;
    QWidget *m_content;
    QStackedLayout *m_stack;
    EmptyData *m_empty = nullptr;
    ReadStateView *m_view;
    bool m_placeholders = true;
};

}  // namespace vorna
