#include "support_routes.h"

#include "presentation/support_page.h"
#include "presentation/support_thread_cubit.h"
#include "presentation/support_thread_page.h"
#include "presentation/support_threads_cubit.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/notifications/notification_opener.h"

namespace vorna {

void addSupportRoutes(RouteTable &routes)
{
    routes.add(kSupportRoute, [](QWidget *parent) {
        return new SupportPage(std::make_unique<SupportThreadsCubit>(), parent);
    });
    routes.add(kSupportThreadRoute, [](const SupportThreadChoice &choice, QWidget *parent) {
        return new SupportThreadPage(std::make_unique<SupportThreadCubit>(choice.threadId),
                                     choice.title, parent);
    });
}

void registerSupportFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addSupportRoutes);
}

}  // namespace vorna
