/*
 * Loads what each agent of a dealer holds in cash and publishes it as a state. A first load passes
 * through loading and ends in the list or the error, while a refresh publishes only a successful
 * answer. Both run as coroutines whose request is tied to this cubit's owner.
 */
#include "cash_unsettled_cubit.h"

namespace vorna {

// Returns copies, so the result stays valid after the state is replaced. Unsettled amounts 500, 0
// and -20 give the first and the third.
std::vector<AgentCashPositionModel> CashUnsettledLoaded::outstanding() const
{
    std::vector<AgentCashPositionModel> owing;
    for (const AgentCashPositionModel &item : items) {
        if (item.unsettled != 0)
            owing.push_back(item);
    }
    return owing;
}

CashUnsettledCubit::CashUnsettledCubit(CashRepository repository)
    : Cubit(CashUnsettledInitial{})
    , m_repository(std::move(repository))
{}

void CashUnsettledCubit::load(QString dealerId)
{
    launch(loading(std::move(dealerId)));
}

void CashUnsettledCubit::refresh(QString dealerId)
{
    launch(refreshing(std::move(dealerId)));
}

QCoro::Task<void> CashUnsettledCubit::loading(QString dealerId)
{
    const Owner owner = this->owner();
    const CashRepository repository = m_repository.ownedBy(owner);
    emit(CashUnsettledLoading{});
    auto read = asApiFailure(repository.unsettledByAgent(std::move(dealerId)));
    auto items = co_await owner.attempt(std::move(read));
    if (!items)
        co_return emit(CashUnsettledError{});
    emit(CashUnsettledLoaded{std::move(items).value()});
}

QCoro::Task<void> CashUnsettledCubit::refreshing(QString dealerId)
{
    const Owner owner = this->owner();
    const CashRepository repository = m_repository.fresh().ownedBy(owner);
    auto read = asApiFailure(repository.unsettledByAgent(std::move(dealerId)));
    auto items = co_await owner.attempt(std::move(read));
    // A failed refresh emits nothing, so a list already on screen stays.
    if (items)
        emit(CashUnsettledLoaded{std::move(items).value()});
}

}  // namespace vorna
