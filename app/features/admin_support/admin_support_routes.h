#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The inbox, the conversation, the claim list and the claim review.
void addAdminSupportRoutes(RouteTable &routes);
void registerAdminSupportFeature(FeatureRegistry &registry);

}  // namespace vorna
