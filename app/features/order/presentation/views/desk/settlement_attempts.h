#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace vorna {

// The idempotency keys of the desk's cash hand-overs. A key names one attempt: "settle:",
// the agent's user id, ":", the amount, ":", the UTC date and ":" with a random tag, so two
// real hand-overs of one amount on one day stay two; an attempt that has not been recorded
// yet (it failed, or its answer is still out) is retried under its own key.
class SettlementAttempts final
{
public:
    // The key of the pending attempt for agent and amount, else a new one made at now.
    QString keyFor(const QString &agentUserId, qint64 amount, const QDateTime &now);
    // The attempt under key was recorded: the next hand-over is a new one.
    void recorded(const QString &key);

private:
    struct Pending
    {
        QString agentUserId;
        qint64 amount = 0;
        QString key;
    };
    std::vector<Pending> m_pending;
};

}  // namespace vorna
