/*
 * Ties the permissions page to its route; the page is built with empty reads, so its notifier uses
 * the ones through AppPermission.
 */
#include "permission_routes.h"

#include "presentation/permission_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addPermissionRoutes(RouteTable &routes)
{
    routes.add(kPermissionRoute, [](QWidget *parent) { return new PermissionPage({}, parent); });
}

void registerPermissionFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addPermissionRoutes);
}

}  // namespace vorna
