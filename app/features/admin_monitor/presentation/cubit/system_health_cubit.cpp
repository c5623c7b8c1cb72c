/*
 * Loads the health snapshot and publishes it as loading, loaded or error. Each reload() takes a
 * new generation number and discards its answer if a later one has started.
 */
#include "system_health_cubit.h"

namespace vorna {

SystemHealthCubit::SystemHealthCubit(SystemHealthRepository repository)
    : Cubit(SystemHealthState{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> SystemHealthCubit::reload(bool fresh)
{
    using Status = SystemHealthState::Status;
    const int generation = ++m_generation;
    if (state().status != Status::loaded)
        emit(SystemHealthState{.status = Status::loading});
    const Owner owner = this->owner();
    const SystemHealthRepository repository =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    auto read = asApiFailure(repository.fetch());
    Outcome<SystemHealth> health = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    // The error state holds a default snapshot instead of the last one, and the next reload shows
    // loading again.
    if (!health)
        co_return emit(
            SystemHealthState{.status = Status::error, .errorCode = health.error().code()});
    emit(SystemHealthState{.status = Status::loaded, .health = std::move(health).value()});
}

}  // namespace vorna
