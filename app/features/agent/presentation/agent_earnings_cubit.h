#pragma once

#include "agent_earnings_state.h"

#include "features/cash/api/cash_repository.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The agent's delivered orders (the first 50) and the cash the agent still holds. Loads
// nothing by itself; a load that a newer one overtook publishes nothing.
class AgentEarningsCubit final : public Cubit<AgentEarningsState>
{
public:
    static constexpr int kOrderLimit = 50;

    explicit AgentEarningsCubit(OrderV2Repository orders = {}, CashRepository cash = {});

    // Started with launch, or awaited by a pull down.
    QCoro::Task<void> load(QString dealerId, QString userId);

private:
    OrderV2Repository m_orders;
    CashRepository m_cash;
    quint64 m_generation = 0;
};

}  // namespace vorna
