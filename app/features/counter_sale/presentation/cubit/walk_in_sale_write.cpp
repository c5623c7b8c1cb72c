/*
 * Gives a WriteIntent the parts of a walk-in sale: a text of its figures, the sending, and the
 * search for an order whose answer was lost. Both coroutines work on copies, so that a suspended
 * call does not lean on this object.
 */
#include "walk_in_sale_write.h"

#include "features/order/api/placed_order_match.h"

#include <nlohmann/json.hpp>

namespace vorna {

QString WalkInSaleWrite::figures() const
{
    // The ordered form keeps the keys as they are written here, so equal sales give equal texts.
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const OrderLineModel &line : request.lines)
        lines.push_back(line.toIntentMap());
    // A missing contact is written as null. A missing walk-in code and an empty one give the same
    // text.
    const nlohmann::ordered_json figures = {
        {"dealerId", request.dealerId.toStdString()},
        {"lines", lines},
        {"paymentMethod", request.paymentMethod.toStdString()},
        {"contact", request.contact.value_or(nullptr)},
        {"walkInCode", request.walkInCode.value_or(QString()).toStdString()}};
    return QString::fromStdString(figures.dump());
}

QCoro::Task<OrderV2Model> WalkInSaleWrite::send(WriteAttempt) const
{
    const OrderV2Repository orders = repository;
    WalkInCreateRequest body = request;
    co_return co_await orders.createWalkIn(std::move(body));
}

QCoro::Task<std::optional<OrderV2Model>> WalkInSaleWrite::readBack(WriteAttempt attempt) const
{
    const OrderV2Repository orders = repository.fresh();
    const PlacedOrderMatch match{.since = attempt.startedAt,
                                 .dealerId = request.dealerId,
                                 .lines = request.lines,
                                 .grandTotal = std::nullopt,
                                 .paymentMethod = request.paymentMethod};
    // Only the page this query returns is searched: an order that is not on it counts as not
    // found.
    const OrderV2Repository::DealerListQuery newest{.dealerId = request.dealerId};
    OrderListPage page = co_await orders.listForDealer(newest);
    co_return match.findIn(std::move(page.items));
}

}  // namespace vorna
