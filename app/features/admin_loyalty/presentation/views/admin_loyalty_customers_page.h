#pragma once

#include "features/admin_loyalty/presentation/cubit/admin_loyalty_customers_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vorna {

class KitText;
class LoyaltyCustomerRowDelegate;
class PagedListView;
class ReadStateView;
class SearchField;
template <typename Row> class RowListModel;

// Every customer with their loyalty points, searched by name or phone 300 ms after the last
// keystroke and paged as the list nears its end or does not fill the window. browseOnly: the
// hub's plain list; otherwise a picker that closes with the customer tapped.
class AdminLoyaltyCustomersPage final : public QWidget
{
    Q_OBJECT

public:
    AdminLoyaltyCustomersPage(bool browseOnly, std::unique_ptr<AdminLoyaltyCustomersCubit> cubit,
                              QWidget *parent);
    ~AdminLoyaltyCustomersPage() override;

    AdminLoyaltyCustomersCubit &cubit() const { return *m_cubit; }
    SearchField *search() const { return m_search; }
    KitText *count() const { return m_count; }
    PagedListView *list() const { return m_list; }
    const RowListModel<AdminLoyaltyCustomerRow> &rows() const { return *m_rows; }
    ReadStateView *stateView() const { return m_states; }
    bool showsNoneFound() const;

private:
    void show(const AdminLoyaltyCustomersCubit::State &state);
    void searchFor(const QString &text);
    QCoro::Task<void> refresh();

    bool m_browseOnly;
    std::unique_ptr<AdminLoyaltyCustomersCubit> m_cubit;
    SearchField *m_search;
    KitText *m_count;
    PagedListView *m_list;
    RowListModel<AdminLoyaltyCustomerRow> *m_rows;
    LoyaltyCustomerRowDelegate *m_delegate;
    KitText *m_none;
    QStackedWidget *m_content;
    ReadStateView *m_states = nullptr;
    Subscription m_subscription;
    QString m_text;
};

}  // namespace vorna
