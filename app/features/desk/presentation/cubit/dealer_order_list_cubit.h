#pragma once

#include "dealer_order_list_state.h"

#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/paged_list_cubit.h"

#include <QCoro/QCoroTask>

#include <array>
#include <memory>
#include <optional>

namespace vorna {

// The orders of one dealer for the desk, or only those assigned to one staff member. Each
// tab reads its own statuses, 50 orders a page, and the next page when asked; its count is
// its own answer's total, so a tab that fails leaves the other tabs as they are. The latest
// load wins: answers of a load or of a next page that a newer load replaced are dropped.
class DealerOrderListCubit final : public Cubit<DealerOrderListState>
{
public:
    static constexpr int kPageSize = 50;

    explicit DealerOrderListCubit(QString dealerId, std::optional<QString> assignedTo = {},
                                  OrderV2Repository repository = {});

    // Every tab from its first page; each passes through loading.
    void load();
    // load() that completes when every tab's answer has been shown or dropped.
    QCoro::Task<void> reload();
    // The tab's next page, one at a time; a failure leaves the tab as it was.
    void loadMore(OrderTabGroup group);

private:
    // One tab's orders, with the server's total of them as the summary.
    using TabList = PagedListCubit<OrderV2Model, OrderV2Repository, NoListQuery, qint64>;

    void show(OrderTabGroup group, const TabList::State &list);

    std::array<std::unique_ptr<TabList>, 3> m_tabs;
    std::array<Subscription, 3> m_tabsShown;
};

}  // namespace vorna
