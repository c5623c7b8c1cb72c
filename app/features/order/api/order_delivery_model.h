#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// Where an order goes and when it is expected.
struct OrderDeliveryModel final
{
    QString text{};
    QString street{};
    QString building{};
    QString floor{};
    std::optional<QDateTime> etaAt{};

    // Lenient; an etaAt that is neither text nor null throws ModelFormatError.
    static OrderDeliveryModel fromMap(const nlohmann::ordered_json &map);
    static OrderDeliveryModel empty() { return {}; }

    bool operator==(const OrderDeliveryModel &) const = default;
};

}  // namespace vorna
