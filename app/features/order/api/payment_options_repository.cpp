/*
 * Decides pay-later eligibility in one pass over the fetched credit accounts: an answer without an
 * "items" array, or with no account for the dealer, counts as not eligible.
 */
#include "payment_options_repository.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<bool> PaymentOptionsRepository::payLaterEligible(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(QStringLiteral("/me/credit"));
    const nlohmann::ordered_json *items = json_read::member(answer, "items");
    if (!items || !items->is_array())
        co_return false;
    for (const nlohmann::ordered_json &account : *items) {
        if (!account.is_object() || json_read::text(account, "dealerId") != dealerId)
            continue;
        const nlohmann::ordered_json *limit = json_read::member(account, "limitAmount");
        // The first matching account settles it: a limitAmount of 0 gives true, a null or missing
        // one false.
        co_return limit && !limit->is_null();
    }
    co_return false;
}

}  // namespace vorna
