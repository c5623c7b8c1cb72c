/*
 * Joins the facts of one cash hand-over into a text key that is equal for equal facts.
 */
#include "cash_settlement_key.h"

namespace vorna {

QString cashSettlementKey(QStringView kind, const QString &agentUserId, qint64 amount,
                          qint64 collected, const QDateTime &now)
{
    // The first ten characters of the ISO text are the date; converting to UTC first makes it
    // independent of the time zone of now.
    return kind.toString() + u':' + agentUserId + u':' + QString::number(amount) + u':' +
           now.toUTC().toString(Qt::ISODate).left(10) + u':' + QString::number(collected);
}

}  // namespace vorna
