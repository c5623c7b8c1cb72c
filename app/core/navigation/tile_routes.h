#pragma once

#include "route.h"

// The pages that the More tab's tiles and the About page open, whose features are in the role
// pages' library: the app names them, the library registers them.

namespace vorna {

struct RewardVideoModel;

// The product, its version line (the way to the hidden game), the served areas and links.
inline constexpr Route<> kAboutRoute{"/AboutPage"};
inline constexpr Route<> kCalculatorRoute{"/CalculatorPage"};
inline constexpr Route<> kCylinderPuzzleRoute{"/CylinderPuzzlePage"};
inline constexpr Route<> kTicTacToeRoute{"/TicTacToePage"};
// The hidden game that the About page's version line opens.
inline constexpr Route<> kGameRoute{"/GamePage"};
// The active role's to-dos and reminders.
inline constexpr Route<> kTodosRoute{"/TodosPage"};
// The More tab's own pages that no other feature opens by name.
inline constexpr Route<> kNotificationPrefsRoute{"/NotificationPrefsPage"};
inline constexpr Route<> kDeactivateAccountRoute{"/DeactivateAccountPage"};
inline constexpr Route<> kWatchRoute{"/WatchPage"};
// The reward videos' list, and one video's page.
inline constexpr Route<> kWatchAdsRoute{"/WatchAdsPage"};
inline constexpr Route<RewardVideoModel> kWatchRewardVideoRoute{"/WatchRewardVideoPage"};

}  // namespace vorna
