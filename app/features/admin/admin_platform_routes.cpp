/*
 * Connects the platform settings routes to functions that build their pages. The feature registry
 * is given addAdminPlatformRoutes(), which fills a route table; each entry then makes a page under
 * the parent it receives. Pages that take a cubit share one template, while the others are built
 * directly.
 */
#include "admin_platform_routes.h"

#include "presentation/cubit/admin_brands_cubit.h"
#include "presentation/cubit/admin_config_cubit.h"
#include "presentation/cubit/admin_jobs_cubit.h"
#include "presentation/cubit/admin_noc_rates_cubit.h"
#include "presentation/cubit/admin_tier_rules_cubit.h"
#include "presentation/views/admin_brands_page.h"
#include "presentation/views/admin_jobs_page.h"
#include "presentation/views/admin_noc_rates_page.h"
#include "presentation/views/admin_notification_types_page.h"
#include "presentation/views/admin_tier_rules_page.h"
#include "presentation/views/admin_config_page.h"
#include "presentation/views/admin_more_layout_page.h"
#include "presentation/views/admin_more_tile_order_page.h"
#include "presentation/views/more_tile_order_routes.h"

#include "features/admin/api/admin_platform_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

namespace {

// A page over a holder of its own that starts loading at once.
template <typename Page, typename Cubit> QWidget *loadingPage(QWidget *parent)
{
    // Loading starts before the page exists, so the page receives a cubit that may already have
    // left its initial state and must read the current one. Ownership moves to the page.
    auto cubit = std::make_unique<Cubit>();
    cubit->load();
    return new Page(std::move(cubit), parent);
}

}  // namespace

void addAdminPlatformRoutes(RouteTable &routes)
{
    routes.add(kAdminConfigRoute, loadingPage<AdminConfigPage, AdminConfigCubit>);
    routes.add(kAdminBrandsRoute, loadingPage<AdminBrandsPage, AdminBrandsCubit>);
    routes.add(kAdminNocRatesRoute, loadingPage<AdminNocRatesPage, AdminNocRatesCubit>);
    routes.add(kAdminTierRulesRoute, loadingPage<AdminTierRulesPage, AdminTierRulesCubit>);
    routes.add(kAdminJobsRoute, loadingPage<AdminJobsPage, AdminJobsCubit>);
    // This page is given no cubit, so loadingPage does not fit it.
    routes.add(kAdminNotificationTypesRoute,
               [](QWidget *parent) { return new AdminNotificationTypesPage(parent); });
    routes.add(kAdminMoreLayoutRoute, [](QWidget *parent) { return new AdminMoreLayoutPage(parent); });
    // This route carries arguments, and its builder takes them ahead of the parent.
    routes.add(kAdminMoreTileOrderRoute, [](const AdminMoreTileOrderArgs &args, QWidget *parent) {
        return new AdminMoreTileOrderPage(args, parent);
    });
}

void registerAdminPlatformFeature(FeatureRegistry &registry)
{
    // Passes the function itself instead of calling it, because the registry has to supply the
    // RouteTable.
    registry.addRoutes(addAdminPlatformRoutes);
}

}  // namespace vorna
