#pragma once

#include <memory>

namespace vorna {

class FeatureRegistry;

class NoticountCubit;
class NotificationCubit;
class RouteTable;

// The process-wide inbox holders, for the root widget.
std::unique_ptr<NotificationCubit> makeNotificationCubit();
std::unique_ptr<NoticountCubit> makeNoticountCubit();

// "/NotificationPage".
void addNotificationRoutes(RouteTable &routes);

// The inbox page and the inbox holders of the signed-in user.
void registerNotificationFeature(FeatureRegistry &registry);

}  // namespace vorna
