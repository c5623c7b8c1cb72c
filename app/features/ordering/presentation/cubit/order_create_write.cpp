/*
 * Sends one order and, when asked, looks for it among the customer's orders; send and readBack
 * work from the same stored request, so the order looked for is the one that was sent.
 */
#include "order_create_write.h"

#include "features/order/api/order_tab_group.h"
#include "features/order/api/placed_order_match.h"

#include <nlohmann/json.hpp>

namespace vorna {

// ordered_json keeps the keys in the order written, so equal figures give equal text. Contact,
// delivery and loyalty redemption are not part of it.
QString OrderCreateWrite::figures() const
{
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const OrderLineModel &line : request.lines)
        lines.push_back(line.toIntentMap());
    const nlohmann::ordered_json figures = {{"dealerId", dealerId.toStdString()},
                                            {"lines", lines},
                                            {"expectedTotal", request.expectedTotal},
                                            {"paymentMethod", request.paymentMethod.toStdString()},
                                            {"lat", request.lat},
                                            {"lng", request.lng}};
    return QString::fromStdString(figures.dump());
}

QCoro::Task<OrderV2Model> OrderCreateWrite::send(WriteAttempt) const
{
    const OrderV2Repository orders = repository;
    // Copied because this method is const and create takes the body by move; the stored request
    // stays whole for readBack.
    OrderCreateRequest body = request;
    co_return co_await orders.create(std::move(body));
}

QCoro::Task<std::optional<OrderV2Model>> OrderCreateWrite::readBack(WriteAttempt attempt) const
{
    const OrderV2Repository orders = repository.fresh();
    // The quoted total the customer accepted is what the placed order's grand total is matched
    // against.
    const PlacedOrderMatch match{.since = attempt.startedAt,
                                 .dealerId = dealerId,
                                 .lines = request.lines,
                                 .grandTotal = request.expectedTotal,
                                 .paymentMethod = request.paymentMethod};
    const OrderV2Repository::ListMineQuery open{
        .statuses = orderStatusesForTabGroup(OrderTabGroup::ongoing)};
    OrderListPage page = co_await orders.listMine(open);
    co_return match.findIn(std::move(page.items));
}

}  // namespace vorna
