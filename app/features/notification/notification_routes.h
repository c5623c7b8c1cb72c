#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// "/NotificationPage".
void addNotificationRoutes(RouteTable &routes);

// The inbox page, in the role pages' library; the holders are registerNotificationHolders'.
void registerNotificationFeature(FeatureRegistry &registry);

}  // namespace vorna
