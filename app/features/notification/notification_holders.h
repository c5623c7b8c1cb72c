#pragma once

#include <memory>

class QWidget;

namespace vorna {

struct ShellNotifications;
class FeatureRegistry;

class NoticountCubit;
class NotificationCubit;

// The process-wide inbox holders, for the root widget.
std::unique_ptr<NotificationCubit> makeNotificationCubit();
std::unique_ptr<NoticountCubit> makeNoticountCubit();

// The inbox holders of the signed-in user and the shells' unread count and bell.
void registerNotificationHolders(FeatureRegistry &registry);

// The unread count on the home tab and the bell of the counter top bar, over the count
// holder above root.
std::unique_ptr<ShellNotifications> makeShellNotifications(QWidget *root);

}  // namespace vorna
