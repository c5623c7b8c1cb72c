/*
 * Translates vehicles to their wire text and back. Parsing compares with the written form, so the
 * two directions cannot drift apart, but a new vehicle needs both a case here and an entry in
 * kDeliveryVehicles.
 */
#include "features/tracking/api/delivery_vehicle.h"

namespace vorna {

QString deliveryVehicleWire(DeliveryVehicle vehicle)
{
    switch (vehicle) {
    case DeliveryVehicle::bicycle:
        return QStringLiteral("bicycle");
    case DeliveryVehicle::motorcycle:
        return QStringLiteral("motorcycle");
    case DeliveryVehicle::truck:
        return QStringLiteral("truck");
    }
    return {};
}

std::optional<DeliveryVehicle> parseDeliveryVehicle(const QString &text)
{
    // Case counts: "truck" matches, "Truck" gives none.
    for (const DeliveryVehicle vehicle : kDeliveryVehicles) {
        if (text == deliveryVehicleWire(vehicle))
            return vehicle;
    }
    return std::nullopt;
}

}  // namespace vorna
