/*
 * Reads the insurance home and publishes loading, then the data or an error code.
 */
#include "insurance_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

InsuranceCubit::InsuranceCubit(ClaimRepository repository)
    : Cubit(InsuranceInitial{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> InsuranceCubit::load()
{
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    emit(InsuranceLoading{});
    const ClaimRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<InsuranceHomeModel> reading = asApiFailure(repository.insuranceHome());
    Outcome<InsuranceHomeModel> home = co_await owner.attempt(std::move(reading));
    // If a second load starts while the first waits, m_generation becomes 2 and the first, holding
    // 1, stops here, whether it succeeded or failed.
    if (generation != m_generation)
        co_return;
    if (!home)
        co_return emit(InsuranceError{home.error().code()});
    emit(InsuranceLoaded{std::move(*home)});
}

}  // namespace vorna
