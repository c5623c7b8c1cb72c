#pragma once

#include <QDateTime>
#include <QString>

namespace vorna {

struct DayEndAgentRowModel;

// The idempotency key of recording an agent's hand-over from the day-end page: "dayend:",
// the agent, the amount, the UTC calendar date of now and the cash the agent collected,
// joined by colons. The collected figure tells two real hand-overs of one amount on one day
// apart (the second comes after more deliveries), while a repeat of one confirmation still
// carries the same key.
QString dayEndSettlementKey(const DayEndAgentRowModel &row, const QDateTime &now);

}  // namespace vorna
