#include "app_lock_routes.h"

#include "presentation/app_lock_page.h"

#include "core/navigation/core_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/utils/app_lock_service.h"

namespace vorna {

void addAppLockRoutes(RouteTable &routes)
{
    routes.add(kAppLockRoute, [](QWidget *parent) { return new AppLockPage(appLockService(), parent); });
}

void registerAppLockFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAppLockRoutes);
}

}  // namespace vorna
