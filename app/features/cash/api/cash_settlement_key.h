#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace vorna {

// The idempotency key of recording an agent's cash hand-over: kind ("dayend", "settle"), the
// agent, the amount, the UTC calendar date of now and the cash the agent collected, joined by
// colons. The collected figure tells two real hand-overs of one amount on one day apart (the
// second comes after more deliveries), while a repeat of one confirmation carries the same key.
QString cashSettlementKey(QStringView kind, const QString &agentUserId, qint64 amount,
                          qint64 collected, const QDateTime &now);

}  // namespace vorna
