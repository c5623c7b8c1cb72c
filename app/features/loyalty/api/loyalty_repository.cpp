#include "loyalty_repository.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<LoyaltySummaryModel> LoyaltyRepository::getSummary(int page, int limit) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json query = {{"page", page}, {"limit", limit}};
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/me/loyalty"), std::move(query));
    if (!answer.is_object())
        throw ModelFormatError("loyalty");
    co_return LoyaltySummaryModel::fromMap(answer);
}

ValueNotifier<int> &LoyaltyRepository::changes()
{
    static ValueNotifier<int> counter(0);
    return counter;
}

}  // namespace vorna
