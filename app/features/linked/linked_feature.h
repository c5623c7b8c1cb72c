#pragma once

#include "core/navigation/route.h"

namespace vorna {

class FeatureRegistry;
class RouteTable;

// Where a business links a member's phone by one-time code.
inline constexpr Route<> kLinkedRoute{"/LinkedPage"};

void addLinkedRoutes(RouteTable &routes);
// Linking a member and leaving the business the account is linked to: holders of the
// signed-in user, and the linking page.
void registerLinkedFeature(FeatureRegistry &registry);

}  // namespace vorna
