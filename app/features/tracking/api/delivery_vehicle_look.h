#pragma once

#include "features/tracking/api/delivery_vehicle.h"

#include "core/widget/kit/vorna_icon.h"

#include <QString>

class QWidget;

namespace vorna {

// How a vehicle shows: its icon, and its name in the language of context.
VornaIcon deliveryVehicleIcon(DeliveryVehicle vehicle);
QString vehicleLabel(const QWidget *context, DeliveryVehicle vehicle);

}  // namespace vorna
