#include "day_end_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

DayEndCubit::DayEndCubit(QString dealerId, DayEndRepository repository)
    : Cubit(DayEndInitial{})
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
{}

QCoro::Task<void> DayEndCubit::load()
{
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    emit(DayEndLoading{});
    const DayEndRepository repository = m_repository.ownedBy(owner);
    auto position = co_await owner.attempt(asApiFailure(repository.position(m_dealerId)));
    if (generation != m_generation)
        co_return;
    if (!position)
        co_return emit(DayEndError{});
    emit(DayEndLoaded{std::move(position).value()});
}

QCoro::Task<void> DayEndCubit::refresh()
{
    const Owner owner = this->owner();
    // A load started meanwhile has the last word.
    const quint64 generation = m_generation;
    const DayEndRepository repository = m_repository.fresh().ownedBy(owner);
    auto position = co_await owner.attempt(asApiFailure(repository.position(m_dealerId)));
    if (generation != m_generation || !position)
        co_return;
    emit(DayEndLoaded{std::move(position).value()});
}

QCoro::Task<bool> DayEndCubit::closeDay()
{
    const Owner owner = this->owner();
    const DayEndRepository repository = m_repository.ownedBy(owner);
    auto closed = co_await owner.attempt(asApiFailure(repository.close(m_dealerId)));
    if (!closed) {
        // The close may have gone through (a lost answer) or the day may have been closed
        // elsewhere: the day as the platform shows it now decides.
        co_await owner.call(refresh());
        const auto *loaded = state().as<DayEndLoaded>();
        co_return loaded && loaded->position.closed;
    }
    co_await owner.call(load());
    co_return true;
}

}  // namespace vorna
