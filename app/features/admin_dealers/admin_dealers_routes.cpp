#include "admin_dealers_routes.h"

#include "features/admin_dealers/api/admin_dealers_routes.h"
#include "presentation/list/admin_dealers_list_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addAdminDealersListRoute(RouteTable &routes)
{
    routes.add(kAdminDealersListRoute, [](QWidget *parent) {
        return new AdminDealersListPage(std::make_unique<AdminDealersListCubit>(), parent);
    });
}

void addAdminDealerDetailRoute(RouteTable &routes, AdminDealerDetailPage::AreaSectionFactory areaSection)
{
    routes.add(kAdminDealerDetailRoute, [areaSection](const QString &dealerId, QWidget *parent) {
        return new AdminDealerDetailPage(std::make_unique<AdminDealerDetailCubit>(dealerId), areaSection,
                                         parent);
    });
}

void registerAdminDealersFeature(FeatureRegistry &registry)
{
    registry.addRoutes([](RouteTable &routes) {
        addAdminDealersListRoute(routes);
        addAdminDealerDetailRoute(routes);
    });
}

}  // namespace vorna
