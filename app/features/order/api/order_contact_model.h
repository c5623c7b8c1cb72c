#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// The person who receives an order.
struct OrderContactModel final
{
    QString name{};
    QString phone{};

    static OrderContactModel fromMap(const nlohmann::ordered_json &map);
    static OrderContactModel empty() { return {}; }

    bool operator==(const OrderContactModel &) const = default;
};

}  // namespace vorna
