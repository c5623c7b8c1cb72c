/*
 * Makes the maintenance page reachable by navigation: the registry is handed
 * addAppVersionRoutes(), which ties kMaintenanceRoute to a factory that builds a new page under
 * the given parent.
 */
#include "app_version_routes.h"

#include "core/feature/feature_registry.h"

#include "features/app_version/presentation/maintenance_page.h"

#include "core/navigation/route_table.h"
#include "features/app_version/api/app_version_routes.h"

namespace vorna {

void addAppVersionRoutes(RouteTable &routes)
{
    routes.add(kMaintenanceRoute,
               [](const RouteState &, QWidget *parent) { return new MaintenancePage(parent); });
}

void registerAppVersionFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAppVersionRoutes);
}

}  // namespace vorna
