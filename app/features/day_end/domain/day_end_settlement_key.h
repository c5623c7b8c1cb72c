#pragma once

#include <QDateTime>
#include <QString>

namespace vorna {

struct DayEndAgentRowModel;

// The idempotency key of recording an agent's hand-over from the day-end page: the cash
// settlement key (features/cash/api/cash_settlement_key.h) of kind "dayend".
QString dayEndSettlementKey(const DayEndAgentRowModel &row, const QDateTime &now);

}  // namespace vorna
