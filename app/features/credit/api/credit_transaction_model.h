#pragma once

#include "features/credit/api/credit_cylinder_line_model.h"

#include <QDateTime>

#include <vector>

namespace vorna {

// One ledger entry of a credit account. The kinds that occur: "charge", "settlement",
// "dispute", "lend", "lend_return" and "deposit_kept". Money in whole rupees.
struct CreditTransactionModel final
{
    QString kind{};
    qint64 amount = 0;
    qint64 deposit = 0;
    std::vector<CreditCylinderLineModel> cylinders{};
    qint64 cylQty = 0;
    QString note{};
    QDateTime occurredAt{};

    // An entry without a readable "occurredAt" is dated now (the app's clock).
    static CreditTransactionModel fromMap(const nlohmann::ordered_json &map);

    // A loan of the dealer's cylinders: lent, returned or its deposit kept.
    bool isLoan() const;

    bool operator==(const CreditTransactionModel &) const = default;
};

}  // namespace vorna
