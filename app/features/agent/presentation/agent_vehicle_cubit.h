#pragma once

#include "agent_vehicle_state.h"

#include "features/agent/data/repository/agent_vehicle_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The vehicle the agent usually delivers with; a choice shows at once and goes back
// silently when the server refuses it.
class AgentVehicleCubit final : public Cubit<AgentVehicleState>
{
public:
    explicit AgentVehicleCubit(AgentVehicleRepository repository = {});

    QCoro::Task<void> load();
    QCoro::Task<void> choose(DeliveryVehicle vehicle);

private:
    AgentVehicleRepository m_repository;
    quint64 m_generation = 0;
};

}  // namespace vorna
