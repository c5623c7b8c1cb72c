#pragma once

#include "features/loyalty/api/daily_reward_model.h"
#include "features/loyalty/api/loyalty_ledger_item.h"
#include "features/loyalty/api/loyalty_tier.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace vorna {

// The customer's loyalty account of GET "/me/loyalty" with one page of the ledger.
struct LoyaltySummaryModel final
{
    qint64 balance = 0;
    qint64 pointsRequiredForRedemption = 0;
    qint64 redemptionDealerCreditNPR = 0;
    QString referralCode{};
    bool referralApplied = false;
    std::vector<LoyaltyLedgerItem> items{};
    int page = 1;
    bool hasMore = false;
    std::optional<LoyaltyTier> tier{};
    DailyRewardModel dailyReward{};

    // Strict: a number key holding anything but a number (or null), or an element of
    // "items" that is not an object, throws ModelFormatError. Numbers are truncated,
    // flags set only by true, "items" that is not a list an empty page.
    static LoyaltySummaryModel fromMap(const nlohmann::ordered_json &map);

    // Whether the balance pays for a redemption; a summary that names no requirement is no
    // licence to redeem.
    bool allowsRedemption() const
    {
        return pointsRequiredForRedemption > 0 && balance >= pointsRequiredForRedemption;
    }

    bool operator==(const LoyaltySummaryModel &) const = default;
};

}  // namespace vorna
