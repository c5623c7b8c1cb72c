/*
 * Sends the loyalty requests and turns the answers into models. The two reads and the claim pass
 * their answer through requireObject before a fromMap sees it, while the referral call drops its
 * answer. A claim also raises a counter shared by the whole process, through which listeners learn
 * that the account may have changed.
 */
#include "loyalty_repository.h"

#include "features/loyalty/data/models/daily_reward_claim_result.h"
#include "features/loyalty/data/models/loyalty_response_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// Returns the reference it was given, so the answer must outlive its use; the callers keep theirs
// as a local of the coroutine.
const nlohmann::ordered_json &requireObject(const nlohmann::ordered_json &answer,
                                            const char *what)
{
    if (!answer.is_object())
        throw ModelFormatError(what);
    return answer;
}

}  // namespace

QCoro::Task<LoyaltySummaryModel> LoyaltyRepository::getSummary(int page, int limit) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json query = {{"page", page}, {"limit", limit}};
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/me/loyalty"), std::move(query));
    co_return LoyaltySummaryModel::fromMap(requireObject(answer, "loyalty"));
}

QCoro::Task<LoyaltyResponseModel> LoyaltyRepository::getLeaderboard(QString dealerId) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json query = {{"dealerId", dealerId.toStdString()}};
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/loyalty/leaderboard"), std::move(query));
    co_return LoyaltyResponseModel::fromMap(requireObject(answer, "leaderboard"));
}

QCoro::Task<void> LoyaltyRepository::applyReferralCode(QString code) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = {{"code", code.toStdString()}};
    co_await client.post(QStringLiteral("/me/referral/apply"), std::move(body));
}

QCoro::Task<DailyRewardClaimResult> LoyaltyRepository::claimDailyReward() const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer =
        co_await client.post(QStringLiteral("/me/loyalty/daily-reward/claim"));
    const DailyRewardClaimResult result =
        DailyRewardClaimResult::fromMap(requireObject(answer, "daily-reward"));
    // Reached only when the request and the reading of its answer both went through; an exception
    // from either leaves the counter as it was.
    changes().setValue(changes().value() + 1);
    co_return result;
}

ValueNotifier<int> &LoyaltyRepository::changes()
{
    // Made at the first call and shared by every repository value, so a claim through one copy
    // reaches listeners that subscribed through another.
    static ValueNotifier<int> counter(0);
    return counter;
}

}  // namespace vorna
