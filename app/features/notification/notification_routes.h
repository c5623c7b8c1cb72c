#pragma once

#include <memory>

class QWidget;

namespace vorna {

struct ShellNotifications;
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

// The unread count on the home tab and the bell of the counter top bar, over the count
// holder above root.
std::unique_ptr<ShellNotifications> makeShellNotifications(QWidget *root);

}  // namespace vorna
