#pragma once

#include "features/order/api/order_line_model.h"
#include "features/order/api/order_v2_model.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// What identifies an order whose create went unanswered, for reading it back among the
// orders the platform lists: placed since the attempt (give or take the clock skew), at the
// dealer (when known), with the same goods and, when known, the same total and payment.
struct PlacedOrderMatch final
{
    QDateTime since{};
    QString dealerId{};
    std::vector<OrderLineModel> lines{};
    std::optional<qint64> grandTotal{};
    QString paymentMethod{};

    // The newest listed order that fits, if any.
    std::optional<OrderV2Model> findIn(std::vector<OrderV2Model> orders) const;
    bool fits(const OrderV2Model &order) const;
};

}  // namespace vorna
