/*
 * Asks for one page of activity, sending page and limit as the query, and lets
 * ActivityListPage::fromMap read the answer with the same limit.
 */
#include "activity_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<ActivityListPage> ActivityRepository::listMine(int page, int limit) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json query = {{"page", page}, {"limit", limit}};
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/me/activity"), std::move(query));
    co_return ActivityListPage::fromMap(answer, limit);
}

}  // namespace vorna
