/*
 * Remembers each attempt's key beside the figures it was made for, so that a repeat with equal
 * figures gets the same key. keyFor() adds entries; recorded() and seen() remove them.
 */
#include "settlement_attempts.h"

#include "features/cash/api/cash_settlement_key.h"

#include <algorithm>

namespace vorna {

QString SettlementAttempts::keyFor(const AgentCashPositionModel &member, const QDateTime &now)
{
    // All three values must match: after an attempt at 500 unsettled and 2000 collected, the same
    // figures find its key, while 700 unsettled gets a new one.
    for (const Pending &pending : m_pending) {
        if (pending.agentUserId == member.agentUserId && pending.amount == member.unsettled &&
            pending.collected == member.collected)
            return pending.key;
    }
    QString key =
        cashSettlementKey(u"settle", member.agentUserId, member.unsettled, member.collected, now);
    m_pending.push_back({member.agentUserId, member.unsettled, member.collected, key});
    return key;
}

void SettlementAttempts::recorded(const QString &key)
{
    std::erase_if(m_pending, [&key](const Pending &pending) { return pending.key == key; });
}

void SettlementAttempts::seen(const std::vector<AgentCashPositionModel> &positions)
{
    // An empty list matches nothing, so it drops every pending attempt.
    std::erase_if(m_pending, [&positions](const Pending &pending) {
        return std::ranges::none_of(positions, [&pending](const AgentCashPositionModel &member) {
            return member.agentUserId == pending.agentUserId &&
                   member.unsettled == pending.amount && member.collected == pending.collected;
        });
    });
}

}  // namespace vorna
