#include "notification_routes.h"

#include "core/feature/feature_registry.h"

#include "features/notification/data/repository/notification_repository.h"
#include "features/notification/presentation/notification_cubit.h"
#include "features/notification/presentation/notification_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/notifications/noticount_cubit.h"

namespace vorna {

std::unique_ptr<NotificationCubit> makeNotificationCubit()
{
    return std::make_unique<NotificationCubit>(NotificationRepository());
}

std::unique_ptr<NoticountCubit> makeNoticountCubit()
{
    return std::make_unique<NoticountCubit>(NoticountRepository());
}

void addNotificationRoutes(RouteTable &routes)
{
    routes.add(kNotificationRoute,
               [](const RouteState &, QWidget *parent) { return new NotificationPage(parent); });
}

void registerNotificationFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addNotificationRoutes);
    registry.provideForSession<NotificationCubit>(
        [](QWidget *) { return makeNotificationCubit(); });
    registry.provideForSession<NoticountCubit>([](QWidget *) { return makeNoticountCubit(); });
}

}  // namespace vorna
