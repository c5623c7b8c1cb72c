#pragma once

#include "tracking_card.h"

#include "features/order/api/order_v2_model.h"

namespace vorna {

// The order in two rows: "Order details" and its number, then the goods in one line and the
// dealer's name; stacked one under another at very large text.
class OrderSummaryCard final : public TrackingCard
{
    Q_OBJECT

public:
    explicit OrderSummaryCard(const OrderV2Model &order, QWidget *parent = nullptr);
};

}  // namespace vorna
