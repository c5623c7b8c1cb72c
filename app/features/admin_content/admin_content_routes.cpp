#include "admin_content_routes.h"

#include "presentation/cubit/admin_content_cubits.h"
#include "presentation/views/admin_content_edit_page.h"
#include "presentation/views/admin_content_hub_page.h"
#include "presentation/views/admin_content_list_page.h"

#include "features/admin_content/api/admin_content_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

namespace {

std::unique_ptr<AdminContentEntriesCubit> loadingEntries(const QString &type)
{
    auto cubit = std::make_unique<AdminContentEntriesCubit>(type);
    cubit->load();
    return cubit;
}

}  // namespace

void addAdminContentRoutes(RouteTable &routes)
{
    routes.add(kAdminContentHubRoute, [](QWidget *parent) {
        auto cubit = std::make_unique<AdminContentHubCubit>();
        cubit->load();
        return new AdminContentHubPage(std::move(cubit), parent);
    });
    routes.add(kAdminContentListRoute, [](const QString &type, QWidget *parent) {
        return new AdminContentListPage(loadingEntries(type), parent);
    });
    routes.add(kAdminContentEditRoute, [](const AdminContentEntryRef &entry, QWidget *parent) {
        return new AdminContentEditPage(entry, loadingEntries(entry.type), parent);
    });
}

void registerAdminContentFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAdminContentRoutes);
}

}  // namespace vorna
