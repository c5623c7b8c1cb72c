/*
 * Passes the agent, both cash amounts and the time on to the shared cash settlement key.
 */
#include "day_end_settlement_key.h"

#include "features/cash/api/cash_settlement_key.h"
#include "features/day_end/data/models/day_end_agent_row_model.h"

namespace vorna {

QString dayEndSettlementKey(const DayEndAgentRowModel &row, const QDateTime &now)
{
    return cashSettlementKey(u"dayend", row.agentUserId, row.unsettled, row.collected, now);
}

}  // namespace vorna
