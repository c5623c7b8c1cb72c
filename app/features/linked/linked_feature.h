#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

void addLinkedRoutes(RouteTable &routes);
// Linking a member and leaving the business the account is linked to: holders of the
// signed-in user, and the linking page.
void registerLinkedFeature(FeatureRegistry &registry);

}  // namespace vorna
