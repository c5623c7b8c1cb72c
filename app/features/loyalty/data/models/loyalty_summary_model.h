#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

namespace vorna {

// What the profile page shows of the loyalty summary of GET "/me/loyalty".
struct LoyaltySummaryModel final
{
    qint64 balance = 0;
    qint64 pointsRequiredForRedemption = 0;

    // Numbers truncated; anything else 0.
    static LoyaltySummaryModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const LoyaltySummaryModel &) const = default;
};

}  // namespace vorna
