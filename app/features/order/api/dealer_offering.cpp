/*
 * Converts a dealer's offering between JSON and its struct, using the same ten keys in both
 * directions.
 */
#include "dealer_offering.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

DealerOffering DealerOffering::fromMap(const ordered_json &map)
{
    // The number passed with each integer key repeats that field's default in the struct: 0 for
    // the prices, charges and discount, 1 for slaDays. Change both together, or a parsed offering
    // and empty() will disagree. The initializers must also keep the order in which the fields are
    // declared.
    return {
        .sellsFullCylinder = json_read::trueOnly(map, "sellsFullCylinder"),
        .sellsHalfCylinder = json_read::trueOnly(map, "sellsHalfCylinder"),
        .newCylinderPrice = json_read::strictNumberAsInteger(map, "newCylinderPrice", 0),
        .refillPrice = json_read::strictNumberAsInteger(map, "refillPrice", 0),
        .halfCylinderPrice = json_read::strictNumberAsInteger(map, "halfCylinderPrice", 0),
        .refillDiscount = json_read::strictNumberAsInteger(map, "refillDiscount", 0),
        .deliveryCharge = json_read::strictNumberAsInteger(map, "deliveryCharge", 0),
        .defaultExchangeCharge = json_read::strictNumberAsInteger(map, "defaultExchangeCharge", 0),
        .slaDays = json_read::strictNumberAsInteger(map, "slaDays", 1),
        .deliveryWindows = json_read::texts(map, "deliveryWindows"),
    };
}

ordered_json DealerOffering::toMap() const
{
    // Starting from an explicit array makes an offering without windows write [] and not null.
    ordered_json windows = ordered_json::array();
    for (const QString &window : deliveryWindows)
        windows.push_back(window.toStdString());
    return {{"sellsFullCylinder", sellsFullCylinder},
            {"sellsHalfCylinder", sellsHalfCylinder},
            {"newCylinderPrice", newCylinderPrice},
            {"refillPrice", refillPrice},
            {"halfCylinderPrice", halfCylinderPrice},
            {"refillDiscount", refillDiscount},
            {"deliveryCharge", deliveryCharge},
            {"defaultExchangeCharge", defaultExchangeCharge},
            {"slaDays", slaDays},
            {"deliveryWindows", std::move(windows)}};
}

}  // namespace vorna
