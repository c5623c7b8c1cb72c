/*
 * Gives each kind of grant its figures, the text that tells one grant from another, and its send,
 * which puts the attempt's key on a copy of the request.
 */
#include "admin_loyalty_grant_writes.h"

#include <QRandomGenerator>
#include <QStringList>

namespace vorna {

QString newGrantKey(const QDateTime &utc)
{
    // The clock gives milliseconds, so the last three digits are zeros: 1700000000123 becomes
    // 1700000000123000.
    const qint64 micros = utc.toMSecsSinceEpoch() * 1000;
    const quint32 random = QRandomGenerator::system()->generate();
    return QString::number(micros) + QLatin1Char('-') + QString::number(random);
}

// Note and order number are trimmed, so stray spaces around them do not count as another grant.
QString SingleGrantWrite::figures() const
{
    return QStringList{QStringLiteral("single"), adjust.userId, QString::number(adjust.points),
                       adjust.note.trimmed(), adjust.orderNumber.trimmed()}
        .join(QLatin1Char('\n'));
}

QCoro::Task<bool> SingleGrantWrite::send(WriteAttempt attempt) const
{
    const AdminOpsRepository ops = repository;
    AdminOpsRepository::LoyaltyAdjust sent = adjust;
    sent.idempotencyKey = attempt.key;
    co_await ops.adjustLoyaltyPoints(std::move(sent));
    co_return true;
}

QString BulkGrantWrite::figures() const
{
    // "=" marks a value that is given and "-" one that is not, so an empty dealer id ("=") differs
    // from none ("-").
    return QStringList{QStringLiteral("bulk"), adjust.target,
                       adjust.dealerId ? QStringLiteral("=") + *adjust.dealerId : QStringLiteral("-"),
                       adjust.userIds ? QStringLiteral("=") + adjust.userIds->join(QLatin1Char(','))
                                      : QStringLiteral("-"),
                       QString::number(adjust.points), adjust.note.trimmed()}
        .join(QLatin1Char('\n'));
}

QCoro::Task<AdminLoyaltyBulkResult> BulkGrantWrite::send(WriteAttempt attempt) const
{
    const AdminOpsRepository ops = repository;
    AdminOpsRepository::LoyaltyBulkAdjust sent = adjust;
    sent.idempotencyKey = attempt.key;
    co_return co_await ops.bulkAdjustLoyaltyPoints(std::move(sent));
}

}  // namespace vorna
