#pragma once

#include "features/admin_console/api/admin_ops_repository.h"

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QDateTime>

namespace vorna {

// The key of a new grant: the instant in UTC microseconds since the epoch, "-", and a number
// below 2^32 from the system's random source, both in plain decimal digits.
QString newGrantKey(const QDateTime &utc);

// A grant to one customer, as a WriteIntent runs it: the same figures keep their key through
// every retry until the platform answers; other figures make a new one.
struct SingleGrantWrite final
{
    using Value = bool;

    AdminOpsRepository repository;
    AdminOpsRepository::LoyaltyAdjust adjust;  // its idempotencyKey is the attempt's

    QString figures() const;
    QString keyAt(const QDateTime &utc) const { return newGrantKey(utc); }
    QCoro::Task<bool> send(WriteAttempt attempt) const;
};

// A grant to a group, as a WriteIntent runs it.
struct BulkGrantWrite final
{
    using Value = AdminLoyaltyBulkResult;

    AdminOpsRepository repository;
    AdminOpsRepository::LoyaltyBulkAdjust adjust;  // its idempotencyKey is the attempt's

    QString figures() const;
    QString keyAt(const QDateTime &utc) const { return newGrantKey(utc); }
    QCoro::Task<AdminLoyaltyBulkResult> send(WriteAttempt attempt) const;
};

}  // namespace vorna
