#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace vorna {

// One movement of points in the ledger.
struct LoyaltyLedgerItem final
{
    QString kind{};     // "earn", "redeem", "refund" or another
    qint64 points = 0;  // negative for points taken away
    QDateTime occurredAt{};
    QString note{};  // replaces the kind's label when not empty

    // "points" must be a number when present (truncated; ModelFormatError otherwise);
    // an "occurredAt" that is absent or no date is the moment of reading.
    static LoyaltyLedgerItem fromMap(const nlohmann::ordered_json &map);

    bool operator==(const LoyaltyLedgerItem &) const = default;
};

}  // namespace vorna
