#pragma once

#include "core/navigation/route.h"

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The full points ledger, opened from the loyalty page.
inline constexpr Route<> kLoyaltyHistoryRoute{"/LoyaltyHistoryPage"};

void addLoyaltyRoutes(RouteTable &routes);
void registerLoyaltyFeature(FeatureRegistry &registry);

}  // namespace vorna
