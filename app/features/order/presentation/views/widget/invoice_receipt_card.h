#pragma once

#include "features/order/api/order_v2_model.h"

#include <QWidget>

namespace vorna {

// The printable receipt of one order, drawn from the order document alone: white in every
// theme with dark grey and near-black texts; the header with the dealer's logo, name and
// contact, the invoice number and date, who is billed, the goods rows, the fee rows, the total,
// payment and status, and the terms.
class InvoiceReceiptCard final : public QWidget
{
    Q_OBJECT

public:
    explicit InvoiceReceiptCard(OrderV2Model order, QWidget *parent = nullptr);

    // Goods rows (every line but the delivery and exchange fees) and fee rows, in order.
    static std::vector<OrderLineModel> goodsRows(const OrderV2Model &order);
    static std::vector<OrderLineModel> feeRows(const OrderV2Model &order);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
