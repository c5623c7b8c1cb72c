/*
 * Reads one ledger entry with its brand lines and tells loan entries from the rest. The cylinder
 * count comes from "cylQty" and is not summed from the lines, so the two can differ.
 */
#include "credit_transaction_model.h"

#include "features/credit/data/models/credit_fields.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"

namespace vorna {

CreditTransactionModel CreditTransactionModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    std::optional<QDateTime> occurredAt = credit_fields::lenientDate(map, "occurredAt");
    return {.kind = text(map, "kind"),
            .amount = strictWholeNumber(map, "amount", 0),
            .deposit = strictWholeNumber(map, "deposit", 0),
            .cylinders = objects(map, "cylinders", CreditCylinderLineModel::fromMap),
            .cylQty = strictWholeNumber(map, "cylQty", 0),
            .note = text(map, "note"),
            .occurredAt = occurredAt ? std::move(*occurredAt) : Clock::current().now()};
}

bool CreditTransactionModel::isLoan() const
{
    // The match is exact and case sensitive; "charge", "settlement", "dispute" and an unknown kind
    // give false.
    return kind == QLatin1String("lend") || kind == QLatin1String("lend_return") ||
           kind == QLatin1String("deposit_kept");
}

}  // namespace vorna
