#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// How an order is paid ("cash", "credit" or an online method) and whether it is.
struct OrderPaymentModel final
{
    QString method = QStringLiteral("cash");
    QString state = QStringLiteral("unpaid");

    static OrderPaymentModel fromMap(const nlohmann::ordered_json &map);
    static OrderPaymentModel empty() { return {}; }

    // state is exactly "paid".
    bool isPaid() const { return state == u"paid"; }

    bool operator==(const OrderPaymentModel &) const = default;
};

}  // namespace vorna
