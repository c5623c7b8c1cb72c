#include "admin_platform_routes.h"

#include "presentation/cubit/admin_config_cubit.h"
#include "presentation/views/admin_config_page.h"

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
}

void registerAdminPlatformFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAdminPlatformRoutes);
}

}  // namespace vorna
