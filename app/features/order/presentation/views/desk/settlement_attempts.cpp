/*
 * Hands out the keys of cash hand-overs and remembers each in m_pending until recorded() drops it.
 */
#include "settlement_attempts.h"

#include <QRandomGenerator>

#include <algorithm>

namespace vorna {

QString SettlementAttempts::keyFor(const QString &agentUserId, qint64 amount, const QDateTime &now)
{
    // The date is not compared, so a retry after midnight still gets the key made the day before.
    for (const Pending &pending : m_pending) {
        if (pending.agentUserId == agentUserId && pending.amount == amount)
            return pending.key;
    }
    const QString tag = QString::number(QRandomGenerator::system()->generate64(), 16);
    QString key = QStringLiteral("settle:") + agentUserId + u':' + QString::number(amount) + u':' +
                  now.toUTC().toString(QStringLiteral("yyyy-MM-dd")) + u':' + tag;
    m_pending.push_back({agentUserId, amount, key});
    return key;
}

void SettlementAttempts::recorded(const QString &key)
{
    std::erase_if(m_pending, [&key](const Pending &pending) { return pending.key == key; });
}

}  // namespace vorna
