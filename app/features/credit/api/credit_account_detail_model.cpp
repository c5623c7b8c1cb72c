/*
 * Builds the account detail from one answer: the account is required, while the three lists run
 * each element through its model's own fromMap. The deposit per cylinder is then worked out from
 * the transactions already read.
 */
#include "credit_account_detail_model.h"

#include "core/network/json_read.h"

namespace vorna {

CreditAccountDetailModel CreditAccountDetailModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    const nlohmann::ordered_json *account = member(map, "account");
    if (!account || !account->is_object())
        throw ModelFormatError("account");
    return {.account = CreditAccountModel::fromMap(*account),
            .perBrand = objects(map, "perBrand", CreditBrandPositionModel::fromMap),
            .transactions = objects(map, "transactions", CreditTransactionModel::fromMap),
            .lent = objects(map, "lent", CreditLentBrandModel::fromMap)};
}

std::optional<qint64> CreditAccountDetailModel::lastDepositPerCylinder() const
{
    for (const CreditTransactionModel &entry : transactions) {
        // Requiring at least one cylinder also keeps the division below from dividing by zero.
        if (entry.kind != QLatin1String("lend") || entry.cylQty < 1 || entry.deposit <= 0)
            continue;
        const qint64 whole = entry.deposit / entry.cylQty;
        // 500 for 3 cylinders gives 166 rest 2, and 2 >= 1 makes it 167; 1000 for 3 gives 333 rest
        // 1, and 1 >= 2 fails.
        const qint64 rest = entry.deposit % entry.cylQty;
        // Half a rupee or more goes up; written so that no sum can overflow.
        return whole + (rest >= entry.cylQty - rest ? 1 : 0);
    }
    return std::nullopt;
}

}  // namespace vorna
