// Arbitrary bytes as the answers of the loyalty calls: the summary with its ledger page,
// tier and daily reward, the dealer's leaderboard, the daily-reward claim and the delivery
// credential.
#include "features/loyalty/api/loyalty_summary_model.h"
#include "features/loyalty/data/models/daily_reward_claim_result.h"
#include "features/loyalty/data/models/delivery_credential.h"
#include "features/loyalty/data/models/loyalty_response_model.h"

#include "fuzz_answer.h"

using vorna::fuzz::readRefusingOnlyByFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<nlohmann::ordered_json> decoded =
        vorna::fuzz::decodeFuzzedAnswer(data, size);
    if (!decoded)
        return 0;
    const nlohmann::ordered_json &answer = *decoded;
    readRefusingOnlyByFormat([&answer] {
        const auto summary = vorna::LoyaltySummaryModel::fromMap(answer);
        (void)summary.allowsRedemption();
        if (summary.tier)
            (void)summary.tier->displayName(true);
    });
    readRefusingOnlyByFormat([&answer] { (void)vorna::LoyaltyResponseModel::fromMap(answer); });
    readRefusingOnlyByFormat([&answer] { (void)vorna::DailyRewardClaimResult::fromMap(answer); });
    readRefusingOnlyByFormat([&answer] { (void)vorna::DeliveryCredential::fromMap(answer); });
    return 0;
}
