// Arbitrary bytes as the answers of the loyalty calls: the summary with its ledger page,
// tier and daily reward, the dealer's leaderboard, the daily-reward claim and the delivery
// credential.
#include "features/loyalty/api/loyalty_summary_model.h"
#include "features/loyalty/data/models/daily_reward_claim_result.h"
#include "features/loyalty/data/models/delivery_credential.h"
#include "features/loyalty/data/models/loyalty_response_model.h"

#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

template <typename Read> void readRefusingOnlyByFormat(Read read)
{
    try {
        read();
    } catch (const vorna::ModelFormatError &) {
        // A refused document: the caller shows its failure.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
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
