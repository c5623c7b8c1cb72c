#include "placed_order_match.h"

#include <algorithm>
#include <chrono>

namespace vorna {

namespace {

// How far the platform's clock may be behind ours when it stamps a placed order.
constexpr std::chrono::minutes kPlacedClockSkew{5};

bool sameGoods(const OrderLineModel &sent, const OrderLineModel &placed)
{
    return placed.kind == sent.kind && placed.qty == sent.qty && placed.brandId == sent.brandId &&
           placed.returnedBrandId == sent.returnedBrandId;
}

}  // namespace

bool PlacedOrderMatch::fits(const OrderV2Model &order) const
{
    const QDateTime earliest =
        since.addSecs(-std::chrono::duration_cast<std::chrono::seconds>(kPlacedClockSkew).count());
    if (!order.placedAt || *order.placedAt < earliest)
        return false;
    if (!dealerId.isEmpty() && order.dealerId != dealerId)
        return false;
    if (grandTotal && order.totals.grandTotal != *grandTotal)
        return false;
    if (!paymentMethod.isEmpty() && order.payment.method != paymentMethod)
        return false;
    // Every goods line sent is in the order; fee and discount lines come on top.
    return std::ranges::all_of(lines, [&](const OrderLineModel &line) {
        return std::ranges::any_of(
            order.lines, [&](const OrderLineModel &placed) { return sameGoods(line, placed); });
    });
}

std::optional<OrderV2Model> PlacedOrderMatch::findIn(std::vector<OrderV2Model> orders) const
{
    const auto found =
        std::ranges::find_if(orders, [&](const OrderV2Model &order) { return fits(order); });
    if (found == orders.end())
        return std::nullopt;
    return std::move(*found);
}

}  // namespace vorna
