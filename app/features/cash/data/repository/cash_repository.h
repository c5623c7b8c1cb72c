#pragma once

#include "features/cash/data/models/my_cash_position_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// The cash endpoints: the agent's own position and the dealer's record of a hand-over.
class CashRepository final : public ApiRepository<CashRepository>
{
public:
    CashRepository() = default;

    // GET "/me/cash-position".
    QCoro::Task<MyCashPositionModel> myPosition() const;
    // POST "/dealers/:dealerId/cash/settlements" {"agentUserId", "amount", "idempotencyKey"};
    // the answer is not read.
    QCoro::Task<void> recordSettlement(QString agentUserId, qint64 amount, QString dealerId,
                                       QString idempotencyKey) const;
};

}  // namespace vorna
