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
    // A dealer's thread with a customer, a staff member or the platform: the same chat over
    // the dealer's messages, without the customer's quick replies.
    routes.add(kBusinessSupportThreadRoute, [](const SupportThreadChoice &choice, QWidget *parent) {
        auto cubit = std::make_unique<SupportThreadCubit>(
            choice.threadId, SupportRepository::ofDealer(choice.dealerId));
        return new SupportThreadPage(std::move(cubit), choice.title, parent, false);
    });
}

void registerSupportFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addSupportRoutes);
}

}  // namespace vorna
