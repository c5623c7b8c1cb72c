#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// Why and by whom an order was cancelled.
struct OrderCancellationModel final
{
    QString reasonCode{};
    QString note{};
    // "customer" when the customer cancelled.
    std::optional<QString> byRole{};

    static OrderCancellationModel fromMap(const nlohmann::ordered_json &map);
    // The record of a "cancellation" value: none unless it is an object with a non-null
    // "reasonCode".
    static std::optional<OrderCancellationModel> read(const nlohmann::ordered_json &value);

    bool operator==(const OrderCancellationModel &) const = default;
};

}  // namespace vorna
