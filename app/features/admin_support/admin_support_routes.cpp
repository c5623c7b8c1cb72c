#include "admin_support_routes.h"

#include "features/admin_support/api/admin_support_routes.h"
#include "features/admin_support/api/admin_support_unread.h"
#include "features/admin_support/presentation/claims/admin_claim_detail_page.h"
#include "features/admin_support/presentation/claims/admin_claims_page.h"
#include "features/admin_support/presentation/support/admin_support_page.h"
#include "features/admin_support/presentation/support/admin_support_thread_cubit.h"
#include "features/admin_support/presentation/support/admin_support_thread_page.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

#include <QPointer>

namespace vorna {

void addAdminSupportRoutes(RouteTable &routes)
{
    routes.add(kAdminSupportRoute, [](QWidget *parent) {
        // The count of the session the page opened in.
        AdminSupportUnread *unread = ProviderScope::find<AdminSupportUnread>(parent);
        auto onUnread = [alive = unread ? unread->lifetime() : LifetimeGuard(),
                         unread](qint64 count) {
            if (unread && alive)
                unread->setCount(count);
        };
        return new AdminSupportPage(
            std::make_unique<AdminSupportCubit>(AdminSupportRepository(), std::move(onUnread)),
            AdminDealersRepository(), parent);
    });
    routes.add(kAdminSupportThreadRoute,
               [](const AdminSupportThreadArgs &args, QWidget *parent) {
                   return new AdminSupportThreadPage(
                       std::make_unique<AdminSupportThreadCubit>(args.threadId), args.title,
                       parent);
               });
    routes.add(kAdminClaimsRoute, [](QWidget *parent) {
        return new AdminClaimsPage(std::make_unique<AdminClaimsCubit>(), parent);
    });
    routes.add(kAdminClaimDetailRoute, [](const QString &claimId, QWidget *parent) {
        return new AdminClaimDetailPage(std::make_unique<AdminClaimDetailCubit>(claimId), parent);
    });
}

void registerAdminSupportFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAdminSupportRoutes);
}

}  // namespace vorna
