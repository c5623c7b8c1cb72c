#pragma once

#include "features/order/api/order_line_model.h"

#include <QString>

namespace vorna {

// One line of the counter cart: a brand of the till in one kind ("refill_exchange",
// "half_refill" or "new_cylinder"), qty at least 1.
struct CounterCartLine final
{
    QString brandId{};
    QString brandName{};
    QString kind{};
    qint64 qty = 1;

    // "b12|half_refill": one line per brand and kind.
    static QString keyOf(const QString &brandId, const QString &kind);
    QString key() const { return keyOf(brandId, kind); }

    // The order line the server prices: no prices, and the same brand coming back empty
    // except for a new cylinder.
    OrderLineModel toLine() const;

    bool operator==(const CounterCartLine &) const = default;
};

}  // namespace vorna
