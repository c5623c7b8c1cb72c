/*
 * Loads and changes one vehicle value through a repository, publishing each step as a state. Both
 * coroutines take a new generation number before waiting, so the call started last decides the
 * final state.
 */
#include "agent_vehicle_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

AgentVehicleCubit::AgentVehicleCubit(AgentVehicleRepository repository)
    : Cubit(AgentVehicleLoading{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> AgentVehicleCubit::load()
{
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    emit(AgentVehicleLoading{});
    const AgentVehicleRepository repository = m_repository.ownedBy(owner);
    auto vehicle = co_await owner.attempt(asApiFailure(repository.get()));
    // If a second call started during the wait, this one holds 1 against the member's 2 and drops
    // its answer.
    if (generation != m_generation)
        co_return;
    if (!vehicle)
        co_return emit(AgentVehicleError{});
    emit(AgentVehicleLoaded{*vehicle});
}

QCoro::Task<void> AgentVehicleCubit::choose(DeliveryVehicle vehicle)
{
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    const auto *loaded = state().as<AgentVehicleLoaded>();
    // Copied before the emit below replaces the state; without a loaded state, a refused choice
    // ends as loaded with no vehicle.
    const std::optional<DeliveryVehicle> remembered = loaded ? loaded->vehicle : std::nullopt;
    emit(AgentVehicleLoaded{vehicle});
    const AgentVehicleRepository repository = m_repository.ownedBy(owner);
    auto answer = co_await owner.attempt(asApiFailure(repository.set(vehicle)));
    if (generation != m_generation)
        co_return;
    emit(AgentVehicleLoaded{answer ? *answer : remembered});
}

}  // namespace vorna
