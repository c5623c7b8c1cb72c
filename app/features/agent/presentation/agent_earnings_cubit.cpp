/*
 * Fetches the delivered orders, then the cash position, and emits one loaded state built from both
 * or the error of the first request that failed.
 */
#include "agent_earnings_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

AgentEarningsCubit::AgentEarningsCubit(OrderV2Repository orders, CashRepository cash)
    : Cubit(AgentEarningsInitial{})
    , m_orders(std::move(orders))
    , m_cash(std::move(cash))
{}

QCoro::Task<void> AgentEarningsCubit::load(QString dealerId, QString userId)
{
    const Owner owner = this->owner();
    // Each load takes the next number: if load 2 starts while load 1 is waiting, load 1 finds 2
    // instead of 1 after its await and stops.
    const quint64 generation = ++m_generation;
    emit(AgentEarningsLoading{});
    const OrderV2Repository orders = m_orders.ownedBy(owner);
    const CashRepository cash = m_cash.ownedBy(owner);
    const OrderV2Repository::DealerListQuery query{
        .assignedTo = userId,
        .dealerId = dealerId,
        .limit = kOrderLimit,
        .status = QStringLiteral("delivered"),
        .handledBy = userId,
    };
    auto page = co_await owner.attempt(asApiFailure(orders.listForDealer(query)));
    // Tested before the result is looked at, so that an overtaken load keeps its error to itself
    // as well.
    if (generation != m_generation)
        co_return;
    if (!page)
        co_return emit(AgentEarningsError{page.error().code()});
    // Asked only once the orders have arrived; a failed order read sends no second request.
    auto position = co_await owner.attempt(asApiFailure(cash.myPosition()));
    if (generation != m_generation)
        co_return;
    if (!position)
        co_return emit(AgentEarningsError{position.error().code()});
    emit(AgentEarningsLoaded{AgentEarningsModel::fromOrders(page->items, position->unsettled)});
}

}  // namespace vorna
