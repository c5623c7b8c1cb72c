#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One of the dealer's customers, read leniently: texts "" when absent, flags true only for
// the literal true, the own prices cut to whole rupees, a "lastOrderAt" that is no date none.
struct CustomerModel final
{
    QString id{};
    QString phone{};
    QString name{};
    QString address{};
    bool pinned = false;
    bool isReseller = false;
    // The customer's own gas rate and delivery fee; none: the dealer's usual one.
    std::optional<qint64> gasPrice{};
    std::optional<qint64> deliveryFee{};
    std::optional<QDateTime> lastOrderAt{};

    static CustomerModel fromMap(const nlohmann::ordered_json &map);

    // The name, or the phone when the customer has none.
    QString displayName() const { return name.isEmpty() ? phone : name; }
    bool hasCustomPricing() const { return gasPrice.has_value() || deliveryFee.has_value(); }

    bool operator==(const CustomerModel &) const = default;
};

}  // namespace vorna
