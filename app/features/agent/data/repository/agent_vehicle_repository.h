#pragma once

#include "features/tracking/api/delivery_vehicle.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The member's usual vehicle on "/me/duty"; none when the server holds no known one.
class AgentVehicleRepository final : public ApiRepository<AgentVehicleRepository>
{
public:
    AgentVehicleRepository() = default;

    // GET "/me/duty", never from the memory cache.
    QCoro::Task<std::optional<DeliveryVehicle>> get() const;
    // PATCH "/me/duty" {"vehicle": its wire text}; the vehicle of the answer.
    QCoro::Task<std::optional<DeliveryVehicle>> set(DeliveryVehicle vehicle) const;
};

}  // namespace vorna
