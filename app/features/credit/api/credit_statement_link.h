#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

namespace vorna {

// Where a dealer's statement can be fetched as CSV, and until when.
struct CreditStatementLink final
{
    QString url{};
    QDateTime expiresAt{};

    // "url" in its text form; "expiresAt", or now when it is missing or no date. Never fails.
    static CreditStatementLink fromMap(const nlohmann::ordered_json &map, const QDateTime &now);

    bool operator==(const CreditStatementLink &) const = default;
};

}  // namespace vorna
