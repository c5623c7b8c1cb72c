/*
 * Maps a tab group to its count field, for reading and for writing. Both switches must pair each
 * group with the same field; a value outside the three reads as 0 and stores nothing.
 */
#include "order_list_state.h"

namespace vorna {

qint64 OrderListState::countOf(OrderTabGroup group) const
{
    switch (group) {
    case OrderTabGroup::ongoing:
        return ongoingCount;
    case OrderTabGroup::completed:
        return completedCount;
    case OrderTabGroup::cancelled:
        return cancelledCount;
    }
    return 0;
}

void OrderListState::setCount(OrderTabGroup group, qint64 count)
{
    switch (group) {
    case OrderTabGroup::ongoing:
        ongoingCount = count;
        break;
    case OrderTabGroup::completed:
        completedCount = count;
        break;
    case OrderTabGroup::cancelled:
        cancelledCount = count;
        break;
    }
}

}  // namespace vorna
