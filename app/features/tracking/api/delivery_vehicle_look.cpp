/*
 * Chooses the icon and the label of a vehicle. Both switches go without a default, so that a
 * compiler can warn when a new vehicle lacks a case.
 */
#include "features/tracking/api/delivery_vehicle_look.h"

#include "l10n/l10n.h"

namespace vorna {

VornaIcon deliveryVehicleIcon(DeliveryVehicle vehicle)
{
    switch (vehicle) {
    case DeliveryVehicle::bicycle:
        return {.name = QStringLiteral("pedal_bike")};
    case DeliveryVehicle::motorcycle:
        return {.name = QStringLiteral("two_wheeler")};
    case DeliveryVehicle::truck:
        return {.name = QStringLiteral("local_shipping")};
    }
    // Reached only by a value outside the enum.
    return {};
}

// The text is looked up at each call, so a caller that keeps it must ask again after a change of
// language.
QString vehicleLabel(const QWidget *context, DeliveryVehicle vehicle)
{
    switch (vehicle) {
    case DeliveryVehicle::bicycle:
        return l10n::vehicleBicycle(context);
    case DeliveryVehicle::motorcycle:
        return l10n::vehicleMotorcycle(context);
    case DeliveryVehicle::truck:
        return l10n::vehicleTruck(context);
    }
    return {};
}

}  // namespace vorna
