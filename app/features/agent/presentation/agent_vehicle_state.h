/*
 * Holds the three states of the vehicle read; an empty optional in the loaded one is a valid
 * answer, distinct from an error.
 */
#pragma once

#include "features/tracking/api/delivery_vehicle.h"

#include "core/bloc/variant_state.h"

#include <optional>

namespace vorna {

struct AgentVehicleLoading final
{
};
// None when no vehicle is set.
struct AgentVehicleLoaded final
{
    std::optional<DeliveryVehicle> vehicle{};
};
struct AgentVehicleError final
{
};

using AgentVehicleState = VariantState<AgentVehicleLoading, AgentVehicleLoaded, AgentVehicleError>;

}  // namespace vorna
