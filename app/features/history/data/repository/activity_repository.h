#pragma once

#include "features/history/data/models/activity_list_page.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The account's activity on the current API. Holds no state; whatever the client or the
// reader throws (ApiException, ModelFormatError) reaches the caller. Its GETs go through the
// client's memory cache; fresh() reads past it.
class ActivityRepository final : public ApiRepository<ActivityRepository>
{
public:
    static constexpr int kPageSize = 50;

    ActivityRepository() = default;

    // GET "/me/activity" {"page", "limit"}.
    QCoro::Task<ActivityListPage> listMine(int page = 1, int limit = kPageSize) const;
};

}  // namespace vorna
