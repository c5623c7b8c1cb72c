#pragma once

#include "features/order/api/order_v2_model.h"

#include <QString>

#include <optional>

class QWidget;

namespace vorna {

// The kind of a counter line as the cart and the receipt name it: "Half", "New cylinder",
// else "Full".
QString counterKindLabel(const QWidget *context, const QString &kind);

// A counter sale's receipt as plain text: the dealer, the order number with its time in
// Nepal, a blank line, one line per order line, the exchange charge, the total, how it was
// paid and the change of a cash sale.
QString counterReceiptText(const QWidget *context, const OrderV2Model &order, bool onKhata,
                           qint64 total, std::optional<qint64> change);

}  // namespace vorna
