/*
 * Loads the customer's accounts and publishes the progress as states: loading first, then the
 * accounts or an error code. A repeated load starts again from loading.
 */
#include "my_credit_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

MyCreditCubit::MyCreditCubit(CreditRepository repository)
    : Cubit(MyCreditInitial{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> MyCreditCubit::load()
{
    const Owner owner = this->owner();
    emit(MyCreditLoading{});
    // myAccounts runs on this object, so it is a local that lasts until the awaited reading has
    // ended.
    const CreditRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<std::vector<CreditAccountModel>> reading = asApiFailure(repository.myAccounts());
    Outcome<std::vector<CreditAccountModel>> accounts = co_await owner.attempt(std::move(reading));
    if (!accounts)
        co_return emit(MyCreditError{accounts.error().code()});
    emit(MyCreditLoaded{std::move(*accounts)});
}

}  // namespace vorna
