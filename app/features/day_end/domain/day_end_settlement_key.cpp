#include "day_end_settlement_key.h"

#include "features/day_end/data/models/day_end_agent_row_model.h"

namespace vorna {

QString dayEndSettlementKey(const DayEndAgentRowModel &row, const QDateTime &now)
{
    return QStringLiteral("dayend:") + row.agentUserId + u':' + QString::number(row.unsettled) +
           u':' + now.toUTC().toString(Qt::ISODate).left(10) + u':' +
           QString::number(row.collected);
}

}  // namespace vorna
