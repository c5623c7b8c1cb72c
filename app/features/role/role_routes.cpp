/*
 * Binds the role route to a factory that builds a RolePage from the optional arguments, and passes
 * that binding to the feature registry.
 */
#include "role_routes.h"

#include "core/feature/feature_registry.h"

#include "features/role/presentation/role_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addRoleRoutes(RouteTable &routes)
{
    routes.add(kRoleRoute, [](const std::optional<RoleSwitchArgs> &args, QWidget *parent) {
        return new RolePage(args, parent);
    });
}

void registerRoleFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addRoleRoutes);
}

}  // namespace vorna
