#pragma once

#include <memory>

namespace vorna {

class NoticountCubit;
class NotificationCubit;
class RouteTable;

// The process-wide inbox holders, for the root widget.
std::unique_ptr<NotificationCubit> makeNotificationCubit();
std::unique_ptr<NoticountCubit> makeNoticountCubit();

// "/NotificationPage".
void addNotificationRoutes(RouteTable &routes);

}  // namespace vorna
