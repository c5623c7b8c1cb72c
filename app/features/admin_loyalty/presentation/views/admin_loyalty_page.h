/*
 * Declares the page that puts the two grant forms and the grant history around one cubit, which it
 * owns. The cubit's state drives show(), and scrolling drives checkNearEnd(), which asks for more
 * rows through m_nearEnd. The accessors hand out the page's own widgets, which live no longer than
 * the page does.
 */
#pragma once

#include "features/admin_loyalty/presentation/cubit/admin_loyalty_cubit.h"

#include "core/bloc/subscription.h"
#include "core/widget/lists/near_end_trigger.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QScrollArea;

namespace vorna {

class AppBarButton;
class BulkGrantForm;
class ConnectivityWrapper;
class GrantCardDelegate;
class IgnitingFlame;
class KitText;
class LoyaltyTab;
class PagedListView;
class SingleGrantForm;
class VornaTextButton;
template <typename Row> class RowListModel;

// "Loyalty": points granted to one customer or to a group, each form kept across the tabs,
// and the history of every manual grant under them, 20 at a time as it scrolls.
class AdminLoyaltyPage final : public QWidget
{
    Q_OBJECT

public:
    // In pixels between the visible part and the end of the page's scroll range.
    static constexpr int kLoadMoreDistance = 300;

    AdminLoyaltyPage(std::unique_ptr<AdminLoyaltyCubit> cubit, QWidget *parent);
    ~AdminLoyaltyPage() override;

    AdminLoyaltyCubit &cubit() const { return *m_cubit; }
    void selectTab(bool bulk);
    bool bulkTab() const { return m_bulkTab; }
    LoyaltyTab *singleTab() const { return m_singleTab; }
    LoyaltyTab *bulkTabButton() const { return m_bulkTabButton; }
    AppBarButton *customersButton() const { return m_customers; }
    SingleGrantForm *singleForm() const { return m_single; }
    BulkGrantForm *bulkForm() const { return m_bulk; }
    QScrollArea *scroll() const { return m_scroll; }
    PagedListView *history() const { return m_history; }
    const RowListModel<AdminLoyaltyGrantRow> &historyRows() const { return *m_rows; }
    KitText *historyMessage() const { return m_message; }
    VornaTextButton *historyRetry() const { return m_retry; }

private:
    void show(const AdminLoyaltyState &state);
    void checkNearEnd();
    QCoro::Task<void> openCustomersList();

    // Declared ahead of the forms because members are initialised in this order and both forms are
    // built from *m_cubit.
    std::unique_ptr<AdminLoyaltyCubit> m_cubit;
    LoyaltyTab *m_singleTab;
    LoyaltyTab *m_bulkTabButton;
    AppBarButton *m_customers;
    SingleGrantForm *m_single;
    BulkGrantForm *m_bulk;
    // Null until the constructor's body has built the content it wraps; checkNearEnd() uses it
    // without a test, so nothing may call that earlier.
    QScrollArea *m_scroll = nullptr;
    IgnitingFlame *m_loading;
    KitText *m_message;
    VornaTextButton *m_retry;
    PagedListView *m_history;
    RowListModel<AdminLoyaltyGrantRow> *m_rows;
    GrantCardDelegate *m_cards;
    IgnitingFlame *m_loadingMore;
    ConnectivityWrapper *m_connectivity = nullptr;
    NearEndTrigger m_nearEnd{kLoadMoreDistance};
    Subscription m_subscription;
    // Matches the constructor's first selectTab(false), which therefore only sets visibility and
    // requests no merchants.
    bool m_bulkTab = false;
};

}  // namespace vorna
