#pragma once

#include "features/loyalty/api/loyalty_summary_model.h"

#include "core/bloc/value_notifier.h"
#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

struct DailyRewardClaimResult;
struct LoyaltyResponseModel;

// The user's loyalty account on the current API. A plain value. Every answer must be an
// object (ModelFormatError otherwise, as for a malformed model); refusals throw ApiException.
class LoyaltyRepository final : public ApiRepository<LoyaltyRepository>
{
public:
    LoyaltyRepository() = default;

    // GET "/me/loyalty" with page and limit.
    QCoro::Task<LoyaltySummaryModel> getSummary(int page = 1, int limit = 20) const;
    // GET "/loyalty/leaderboard" with "dealerId", the id as given.
    QCoro::Task<LoyaltyResponseModel> getLeaderboard(QString dealerId) const;
    // POST "/me/referral/apply" {"code"}, the code as given; any 2xx means applied.
    QCoro::Task<void> applyReferralCode(QString code) const;
    // POST "/me/loyalty/daily-reward/claim" without a body; once the answer is read,
    // changes() goes up by one whatever it says.
    QCoro::Task<DailyRewardClaimResult> claimDailyReward() const;

    // Raised by one by every daily-reward claim that the server answered.
    static ValueNotifier<int> &changes();
};

}  // namespace vorna
