/*
 * Builds the inbox cubit, the unread count cubit and the shell's notification hooks, and registers
 * the factories: the hooks app-wide, the two cubits for a session. The hooks keep no cubit; they
 * look the count up from root when they are called.
 */
#include "notification_holders.h"

#include "features/notification/data/repository/notification_repository.h"
#include "features/notification/presentation/notification_cubit.h"

#include "core/bloc/owner.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/shell_hooks.h"
#include "core/notifications/noticount_cubit.h"
#include "core/notifications/notification_bell_button.h"

namespace vorna {

std::unique_ptr<NotificationCubit> makeNotificationCubit()
{
    // The constructor's defaults apply: no connectivity check of its own, and the store that
    // PersistedStateStore::current() gives at this moment.
    return std::make_unique<NotificationCubit>(NotificationRepository());
}

std::unique_ptr<NoticountCubit> makeNoticountCubit()
{
    return std::make_unique<NoticountCubit>(NoticountRepository());
}

void registerNotificationHolders(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellNotifications>(makeShellNotifications);
    registry.provideForSession<NotificationCubit>(
        [](QWidget *) { return makeNotificationCubit(); });
    registry.provideForSession<NoticountCubit>([](QWidget *) { return makeNoticountCubit(); });
}

std::unique_ptr<ShellNotifications> makeShellNotifications(QWidget *root)
{
    // root is captured as a plain pointer, so it must outlive the hooks returned here.
    return std::make_unique<ShellNotifications>(ShellNotifications{
        .refreshUnreadCount = [root] { launch(read<NoticountCubit>(root).getUnreadNotiCount()); },
        // The bell finds the unread count above the widget it is made under.
        .makeBell = [](QWidget *navigatorContext, QWidget *parent) -> QWidget * {
            return new NotificationBellButton(parent ? parent : navigatorContext);
        },
    });
}

}  // namespace vorna
