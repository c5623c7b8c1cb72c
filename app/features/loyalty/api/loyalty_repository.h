#pragma once

#include "features/loyalty/api/loyalty_summary_model.h"

#include "core/bloc/value_notifier.h"
#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The user's loyalty account on the current API. A plain value.
class LoyaltyRepository final : public ApiRepository<LoyaltyRepository>
{
public:
    LoyaltyRepository() = default;

    // GET "/me/loyalty" with page and limit; the answer must be an object.
    QCoro::Task<LoyaltySummaryModel> getSummary(int page = 1, int limit = 20) const;

    // Raised by one by every loyalty operation that changes the balance.
    static ValueNotifier<int> &changes();
};

}  // namespace vorna
