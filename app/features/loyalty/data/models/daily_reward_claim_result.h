#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

namespace vorna {

// The answer to a daily-reward claim: whether this call granted it, and how many points.
struct DailyRewardClaimResult final
{
    bool claimed = false;
    qint64 points = 0;

    // "points" and "balance" must be numbers when present (ModelFormatError).
    static DailyRewardClaimResult fromMap(const nlohmann::ordered_json &map);

    bool operator==(const DailyRewardClaimResult &) const = default;
};

}  // namespace vorna
