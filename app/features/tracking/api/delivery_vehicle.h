#pragma once

#include <QString>

#include <array>
#include <optional>

namespace vorna {

// How a delivery member travels. The wire text of each value is its name.
enum class DeliveryVehicle { bicycle, motorcycle, truck };

inline constexpr std::array<DeliveryVehicle, 3> kDeliveryVehicles{
    DeliveryVehicle::bicycle, DeliveryVehicle::motorcycle, DeliveryVehicle::truck};

QString deliveryVehicleWire(DeliveryVehicle vehicle);

// The vehicle whose wire text equals text exactly; none for anything else.
std::optional<DeliveryVehicle> parseDeliveryVehicle(const QString &text);

}  // namespace vorna
