/*
 * Reads the signed-in agent's own cash position and publishes it once it arrives. The state starts
 * empty, with no loading or error of its own.
 */
#include "my_cash_position_cubit.h"

namespace vorna {

MyCashPositionCubit::MyCashPositionCubit(CashRepository repository)
    : Cubit(std::nullopt)
    , m_repository(std::move(repository))
{}

void MyCashPositionCubit::load()
{
    launch(loading());
}

QCoro::Task<void> MyCashPositionCubit::loading()
{
    const Owner owner = this->owner();
    const CashRepository repository = m_repository.ownedBy(owner);
    auto read = asApiFailure(repository.myPosition());
    auto position = co_await owner.attempt(std::move(read));
    // A failure emits nothing, so an earlier position stays.
    if (position)
        emit(std::move(position).value());
}

}  // namespace vorna
