#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

namespace vorna {

// What the profile page and the order pages read of the loyalty summary of GET "/me/loyalty".
struct LoyaltySummaryModel final
{
    qint64 balance = 0;
    qint64 pointsRequiredForRedemption = 0;

    // Numbers truncated; anything else 0.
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
