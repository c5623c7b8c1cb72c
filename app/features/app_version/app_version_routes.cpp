#include "app_version_routes.h"

#include "core/feature/feature_registry.h"

#include "features/app_version/presentation/maintenance_page.h"

#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"
#include "features/app_version/api/app_version_routes.h"
#include "features/app_version/api/platform_config_repository.h"

namespace vorna {

namespace {

QCoro::Task<bool> cacheMoreLayout()
{
    const PlatformConfigRepository repository;
    const std::optional<PlatformShellConfigModel> config = co_await repository.fetchPublic();
    co_return config.has_value();
}

}  // namespace

void addAppVersionRoutes(RouteTable &routes)
{
    routes.add(kMaintenanceRoute,
               [](const RouteState &, QWidget *parent) { return new MaintenancePage(parent); });
}

void registerAppVersionFeature(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellMoreCatalogue>([](QWidget *) { return makeShellMoreCatalogue(); });
    registry.addRoutes(addAppVersionRoutes);
}

std::unique_ptr<ShellMoreCatalogue> makeShellMoreCatalogue()
{
    return std::make_unique<ShellMoreCatalogue>(
        ShellMoreCatalogue{.groups = {}, .cacheLayout = cacheMoreLayout});
}

}  // namespace vorna
