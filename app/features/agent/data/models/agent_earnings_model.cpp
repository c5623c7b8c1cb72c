/*
 * Turns delivered orders into the figures and rows of the earnings page in one pass, then sorts
 * the rows.
 */
#include "agent_earnings_model.h"

#include "features/order/api/order_v2_model.h"

#include "core/utils/date_utils.h"

#include <algorithm>

namespace vorna {

AgentEarningsModel AgentEarningsModel::fromOrders(const std::vector<OrderV2Model> &orders,
                                                  qint64 unsettled)
{
    AgentEarningsModel model;
    for (const OrderV2Model &order : orders) {
        // An order without a completion time is listed but not counted for today: with totals of
        // 500 and 300 completed today and an undated 200, todayCount is 2 and todayTotal 800.
        if (order.completedAt && isTodayInKathmandu(*order.completedAt)) {
            ++model.todayCount;
            model.todayTotal += order.totals.grandTotal;
        }
        model.entries.push_back({.orderNumber = order.orderNumber,
                                 .completedAt = order.completedAt,
                                 .grandTotal = order.totals.grandTotal,
                                 .paymentState = order.payment.state});
    }
    std::stable_sort(model.entries.begin(), model.entries.end(),
                     [](const AgentEarningEntry &a, const AgentEarningEntry &b) {
                         // A dated entry goes before an undated one and two undated ones compare
                         // as equal, which std::stable_sort needs for a valid order and which
                         // leaves them in the order given.
                         if (!a.completedAt || !b.completedAt)
                             return a.completedAt.has_value() && !b.completedAt.has_value();
                         return *a.completedAt > *b.completedAt;
                     });
    model.hasOrders = !orders.empty();
    model.unsettled = unsettled;
    return model;
}

}  // namespace vorna
