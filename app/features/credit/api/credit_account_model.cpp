/*
 * Reads one credit account from JSON, for the account lists as well as the account part of a
 * detail. The limit and the rate stay optional, so that "not set" differs from 0, whereas the
 * other figures fall back to 0.
 */
#include "credit_account_model.h"

#include "features/credit/data/models/credit_fields.h"

#include "core/network/json_read.h"

namespace vorna {

CreditAccountModel CreditAccountModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // A null "id" counts as missing and gives way to "_id"; an "id" that is present but empty does
    // not.
    const nlohmann::ordered_json *id = member(map, "id");
    return {.id = id && !id->is_null() ? text(map, "id") : text(map, "_id"),
            .dealerId = text(map, "dealerId"),
            .contactPhone = text(map, "contactPhone"),
            .name = text(map, "name"),
            .address = text(map, "address"),
            .limitAmount = optionalWholeNumber(map, "limitAmount"),
            .rate = optionalWholeNumber(map, "rate"),
            .balance = strictWholeNumber(map, "balance", 0),
            .cylinders = strictWholeNumber(map, "cylinders", 0),
            .ageDays = strictWholeNumber(map, "ageDays", 0),
            .depositHeld = strictWholeNumber(map, "depositHeld", 0),
            .lentOut = strictWholeNumber(map, "lentOut", 0),
            .lentSince = credit_fields::lenientDate(map, "lentSince"),
            .dealerName = optionalText(map, "dealerName")};
}

}  // namespace vorna
