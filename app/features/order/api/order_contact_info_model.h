#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// A contact on an order: the dealer's, or the assigned delivery agent's.
struct OrderContactInfoModel final
{
    QString name{};
    QString phone{};
    QString email{};
    QString address{};
    std::optional<QString> logoUrl{};

    static OrderContactInfoModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const OrderContactInfoModel &) const = default;
};

}  // namespace vorna
