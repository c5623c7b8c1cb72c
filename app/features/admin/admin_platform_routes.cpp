#include "admin_platform_routes.h"

#include "presentation/cubit/admin_config_cubit.h"
#include "presentation/views/admin_config_page.h"
#include "presentation/views/admin_more_layout_page.h"
#include "presentation/views/admin_more_tile_order_page.h"
#include "presentation/views/more_tile_order_routes.h"

#include "features/admin/api/admin_platform_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addAdminPlatformRoutes(RouteTable &routes)
{
    routes.add(kAdminConfigRoute, [](QWidget *parent) {
        auto cubit = std::make_unique<AdminConfigCubit>();
        cubit->load();
        return new AdminConfigPage(std::move(cubit), parent);
    });
    routes.add(kAdminMoreLayoutRoute, [](QWidget *parent) { return new AdminMoreLayoutPage(parent); });
    routes.add(kAdminMoreTileOrderRoute, [](const AdminMoreTileOrderArgs &args, QWidget *parent) {
        return new AdminMoreTileOrderPage(args, parent);
    });
}

void registerAdminPlatformFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAdminPlatformRoutes);
}

}  // namespace vorna
