#pragma once

#include "features/tracking/api/delivery_vehicle.h"

#include "core/widget/kit/kit_widget.h"

#include <optional>

namespace vorna {

// Asks how the agent usually delivers: one row per vehicle (bicycle, motorcycle, truck),
// the current one marked. Tapping a row closes the sheet with that vehicle.
class VehiclePickerSheet final : public KitWidget
{
    Q_OBJECT

public:
    VehiclePickerSheet(std::optional<DeliveryVehicle> current, QString title, QString body,
                       QWidget *parent = nullptr);

    // The row of a vehicle ("vehicle-" and its wire text).
    QWidget *row(DeliveryVehicle vehicle) const;
};

}  // namespace vorna
