/*
 * Ties the four monitoring routes to the pages that show them and hands that table to the feature
 * registry. The routes themselves are declared in several headers, and this is where they meet
 * their page builders.
 */
#include "admin_monitor_routes.h"

#include "features/admin/api/admin_routes.h"
#include "features/admin_monitor/api/admin_monitor_routes.h"
#include "features/admin_monitor/presentation/views/admin_invoices_page.h"
#include "features/admin_monitor/presentation/views/admin_oauth_clients_page.h"
#include "features/admin_monitor/presentation/views/admin_system_health_page.h"
#include "features/admin_monitor/presentation/views/audit_log_page_view.h"
#include "features/devices/api/devices_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addAdminMonitorRoutes(RouteTable &routes)
{
    // Each builder makes a new cubit and gives the page ownership of it, so a page built again
    // starts from fresh state. The other three builders follow the same pattern.
    routes.add(kAdminOAuthClientsRoute, [](QWidget *parent) {
        return new AdminOAuthClientsPage(std::make_unique<AdminOAuthClientsCubit>(), parent);
    });
    routes.add(kAdminSystemHealthRoute, [](QWidget *parent) {
        return new AdminSystemHealthPage(std::make_unique<SystemHealthCubit>(), parent);
    });
    routes.add(kAuditLogRoute, [](QWidget *parent) {
        return new AuditLogPageView(std::make_unique<AuditLogCubit>(), parent);
    });
    routes.add(kAdminInvoicesRoute, [](QWidget *parent) {
        return new AdminInvoicesPage(std::make_unique<AdminInvoicesCubit>(), parent);
    });
}

void registerAdminMonitorFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAdminMonitorRoutes);
}

}  // namespace vorna
