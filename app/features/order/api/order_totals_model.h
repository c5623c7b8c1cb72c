#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

namespace vorna {

// The sums of an order or a quote, in whole rupees.
struct OrderTotalsModel final
{
    qint64 subtotal = 0;
    qint64 deliveryCharge = 0;
    qint64 exchangeCharge = 0;
    qint64 discount = 0;
    qint64 grandTotal = 0;

    // Each 0 when absent or null; a non-number throws ModelFormatError.
    static OrderTotalsModel fromMap(const nlohmann::ordered_json &map);
    static OrderTotalsModel zero() { return {}; }

    bool operator==(const OrderTotalsModel &) const = default;
};

}  // namespace vorna
