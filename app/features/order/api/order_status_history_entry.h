#pragma once

#include "order_status.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One step of an order's status history.
struct OrderStatusHistoryEntry final
{
    OrderStatus status{QString()};
    std::optional<QDateTime> at{};

    // An "at" that is neither text nor null throws ModelFormatError.
    static OrderStatusHistoryEntry fromMap(const nlohmann::ordered_json &map);

    bool operator==(const OrderStatusHistoryEntry &) const = default;
};

}  // namespace vorna
