#pragma once

#include "features/cash/api/agent_cash_position_model.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vorna {

// The idempotency keys of the desk's cash hand-overs: the cash settlement key of kind
// "settle" (features/cash/api/cash_settlement_key.h). An attempt that has not been
// recorded yet (it failed, or its answer is still out) is retried under its own key, also
// after the UTC day turned; a refresh that shows the agent with other figures makes it moot.
class SettlementAttempts final
{
public:
    // The key of the pending attempt for the member's figures, else a new one made at now.
    QString keyFor(const AgentCashPositionModel &member, const QDateTime &now);
    // The attempt under key was recorded: the next hand-over is a new one.
    void recorded(const QString &key);
    // The agents' figures as a refresh shows them: a pending attempt of an agent whose
    // amount or collected cash is another now (or who is not listed) is dropped.
    void seen(const std::vector<AgentCashPositionModel> &positions);

private:
    struct Pending
    {
        QString agentUserId;
        qint64 amount = 0;
        qint64 collected = 0;
        QString key;
    };
    std::vector<Pending> m_pending;
};

}  // namespace vorna
