#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

namespace vorna {

// What a dealer sells at a location and its prices, in whole rupees.
struct DealerOffering final
{
    bool sellsFullCylinder = false;
    bool sellsHalfCylinder = false;
    // The empty cylinder a new customer buys (the deposit).
    qint64 newCylinderPrice = 0;
    qint64 refillPrice = 0;
    qint64 halfCylinderPrice = 0;
    // A percentage of the refill price.
    qint64 refillDiscount = 0;
    qint64 deliveryCharge = 0;
    // The exchange charge of a brand whose policy sets no override.
    qint64 defaultExchangeCharge = 0;
    // Days within which the dealer delivers.
    qint64 slaDays = 1;
    QStringList deliveryWindows = {};

    // Lenient; a non-number under an integer key throws ModelFormatError.
    static DealerOffering fromMap(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toMap() const;
    // Sells nothing: both flags false, every amount 0, one day, no windows.
    static DealerOffering empty() { return {}; }

    bool operator==(const DealerOffering &) const = default;
};

}  // namespace vorna
