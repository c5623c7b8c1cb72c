/*
 * Binds the administrator's routes to functions that build their pages. Where a page works on a
 * cubit, the function creates it, starts its load and then moves it into the page, which receives
 * the parent widget as well. Pages without a cubit get the parent alone. The feature registry is
 * handed addAdminConsoleRoutes, which fills the route table it is given.
 */
#include "admin_console_routes.h"

#include "presentation/views/admin_area_page.h"
#include "presentation/views/admin_coverage_queue_page.h"
#include "presentation/views/admin_dashboard_page.h"
#include "presentation/views/admin_demand_hotspots_page.h"
#include "presentation/views/admin_live_deliveries_page.h"
#include "presentation/views/admin_page.h"
#include "presentation/views/admin_sign_in_as_page.h"
#include "presentation/views/admin_roster_page.h"
#include "presentation/views/admin_stock_page.h"
#include "presentation/views/business_detail_page.h"
#include "presentation/views/requests_page.h"

#include "features/admin_console/api/admin_console_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/bloc/owner.h"
#include "core/navigation/route_table.h"

namespace vorna {

namespace {

// A page over a holder of its own, for the merchant of the extra or all of them, that starts
// loading at once.
template <typename Page, typename Cubit>
QWidget *merchantPage(const std::optional<QString> &dealerId, QWidget *parent)
{
    auto cubit = std::make_unique<Cubit>(dealerId);
    // Load before the move below: once moved from, the unique_ptr is null and can no longer be
    // called.
    cubit->load();
    return new Page(std::move(cubit), parent);
}

}  // namespace

void addAdminConsoleRoutes(RouteTable &routes)
{
    // These three routes carry an optional merchant id, which is what merchantPage takes, so an
    // instantiation fits without a lambda.
    routes.add(kAdminStockRoute, merchantPage<AdminStockPage, AdminStockCubit>);
    routes.add(kAdminAreaRoute, merchantPage<AdminAreaPage, AdminAreaCubit>);
    routes.add(kAdminRosterRoute, merchantPage<AdminRosterPage, AdminRosterCubit>);
    routes.add(kRequestsRoute, [](QWidget *parent) {
        auto cubit = std::make_unique<AdminAreaRequestsCubit>();
        // "new" is the first triage status, so the page starts with the requests nobody has looked
        // at yet.
        cubit->load(QStringLiteral("new"));
        return new RequestsPage(std::move(cubit), parent);
    });
    routes.add(kAdminDashboardRoute, [](QWidget *parent) {
        auto cubit = std::make_unique<AdminDashboardCubit>();
        // The lambda returns a page, not a task, so it cannot co_await; launch() takes what load()
        // returns.
        launch(cubit->load());
        return new AdminDashboardPage(std::move(cubit), parent);
    });
    routes.add(kAdminCoverageQueueRoute, [](QWidget *parent) {
        auto cubit = std::make_unique<AdminCoverageQueueCubit>();
        cubit->load();
        return new AdminCoverageQueuePage(std::move(cubit), parent);
    });
    routes.add(kAdminDemandHotspotsRoute, [](QWidget *parent) {
        auto cubit = std::make_unique<AdminDemandHotspotsCubit>();
        cubit->load();
        return new AdminDemandHotspotsPage(std::move(cubit), parent);
    });
    routes.add(kAdminRoute, [](QWidget *parent) { return new AdminPage(parent); });
    routes.add(kAdminLiveDeliveriesRoute, [](QWidget *parent) { return new AdminLiveDeliveriesPage(parent); });
    routes.add(kAdminSignInAsRoute, [](QWidget *parent) { return new AdminSignInAsPage(parent); });
    // The id is a plain QString here, not an optional: this page has no form for all merchants.
    routes.add(kBusinessDetailRoute, [](const QString &dealerId, QWidget *parent) {
        auto cubit = std::make_unique<BusinessDetailCubit>(dealerId);
        cubit->load();
        return new BusinessDetailPage(std::move(cubit), parent);
    });
}

void registerAdminConsoleFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAdminConsoleRoutes);
}

}  // namespace vorna
