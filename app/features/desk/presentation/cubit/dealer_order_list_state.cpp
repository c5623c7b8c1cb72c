/*
 * Answers the desk's questions about a tab by its group. A tab that is not loaded gives no orders
 * and no count.
 */
#include "dealer_order_list_state.h"

#include <algorithm>

namespace vorna {

const DealerOrderTab &DealerOrderListState::tab(OrderTabGroup group) const
{
    return tabs[std::size_t(orderTabIndex(group))];
}

DealerOrderTab &DealerOrderListState::tab(OrderTabGroup group)
{
    return tabs[std::size_t(orderTabIndex(group))];
}

const std::vector<OrderV2Model> &DealerOrderListState::forTab(OrderTabGroup group) const
{
    // Static, because the function returns a reference and needs an empty list that outlives the
    // call.
    static const std::vector<OrderV2Model> none;
    const DealerOrderTab &one = tab(group);
    return one.isLoaded() ? one.orders : none;
}

std::optional<qint64> DealerOrderListState::countFor(OrderTabGroup group) const
{
    const DealerOrderTab &one = tab(group);
    if (!one.isLoaded())
        return std::nullopt;
    // A total of 120 with 50 orders read gives 120; a total of 0 with 50 read gives 50.
    return std::max(one.total, qint64(one.orders.size()));
}

}  // namespace vorna
