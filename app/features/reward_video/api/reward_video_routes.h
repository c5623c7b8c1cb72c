#pragma once

#include "core/navigation/route.h"

namespace vorna {

struct RewardVideoModel;

// The reward videos' list, and one video's page.
inline constexpr Route<> kWatchAdsRoute{"/WatchAdsPage"};
inline constexpr Route<RewardVideoModel> kWatchRewardVideoRoute{"/WatchRewardVideoPage"};

}  // namespace vorna
