/*
 * Reads a statement link from JSON. The fallback time comes from the caller, so the same input
 * gives the same result.
 */
#include "credit_statement_link.h"

#include "features/credit/data/models/credit_fields.h"

#include "core/network/json_read.h"

namespace vorna {

CreditStatementLink CreditStatementLink::fromMap(const nlohmann::ordered_json &map,
                                                 const QDateTime &now)
{
    return {.url = json_read::text(map, "url"),
            .expiresAt = credit_fields::lenientDate(map, "expiresAt").value_or(now)};
}

}  // namespace vorna
