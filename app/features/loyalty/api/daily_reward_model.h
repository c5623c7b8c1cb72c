#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

namespace vorna {

// Today's bonus: the points it gives and whether it has been claimed today.
struct DailyRewardModel final
{
    qint64 points = 0;
    bool claimedToday = false;

    // "points" must be a number when present (ModelFormatError); the flag only by true.
    static DailyRewardModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const DailyRewardModel &) const = default;
};

}  // namespace vorna
