#pragma once

#include "features/cash/api/agent_cash_position_model.h"
#include "features/cash/data/models/my_cash_position_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <vector>

namespace vorna {

// The cash that agents hold for their dealer. No state; failures reach the caller.
class CashRepository final : public ApiRepository<CashRepository>
{
public:
    CashRepository() = default;

    // GET "/dealers/:dealerId/cash/unsettled": the "items" (none when not a list; an item
    // that is no object fails the call).
    QCoro::Task<std::vector<AgentCashPositionModel>> unsettledByAgent(QString dealerId) const;
    // POST "/dealers/:dealerId/cash/settlements" {"agentUserId", "amount", "idempotencyKey"};
    // the answer's figures are checked and not kept.
    QCoro::Task<void> recordSettlement(QString agentUserId, qint64 amount, QString dealerId,
                                       QString idempotencyKey) const;
    // GET "/me/cash-position".
    QCoro::Task<MyCashPositionModel> myPosition() const;
};

}  // namespace vorna
