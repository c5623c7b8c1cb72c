/*
 * Reads the customer's account list into models, keeping the order of the answer.
 */
#include "my_credit_accounts.h"

#include "core/network/json_read.h"

namespace vorna {

std::vector<CreditAccountModel> readMyCreditAccounts(const nlohmann::ordered_json &answer)
{
    std::vector<CreditAccountModel> accounts;
    const nlohmann::ordered_json *items = json_read::member(answer, "items");
    if (!items || !items->is_array())
        return accounts;
    for (const nlohmann::ordered_json &item : *items) {
        // Throwing also drops the accounts read so far, so callers get the full list or none.
        if (!item.is_object())
            throw ModelFormatError("items");
        accounts.push_back(CreditAccountModel::fromMap(item));
    }
    return accounts;
}

}  // namespace vorna
