/*
 * Binds the three loyalty routes to functions that build their pages, each page getting a new
 * cubit that it owns. The registry is handed addAdminLoyaltyRoutes itself, so the table is filled
 * when that function is called with one.
 */
#include "admin_loyalty_routes.h"

#include "presentation/views/admin_loyalty_customers_page.h"
#include "presentation/views/admin_loyalty_page.h"

#include "features/admin_loyalty/api/admin_loyalty_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addAdminLoyaltyRoutes(RouteTable &routes)
{
    routes.add(kAdminLoyaltyRoute, [](QWidget *parent) {
        return new AdminLoyaltyPage(std::make_unique<AdminLoyaltyCubit>(), parent);
    });
    // This route and the next build the same page class; the flag true makes rows inert, while
    // false lets a tap close the page with its row.
    routes.add(kAdminCustomersRoute, [](QWidget *parent) {
        return new AdminLoyaltyCustomersPage(true, std::make_unique<AdminLoyaltyCustomersCubit>(),
                                             parent);
    });
    routes.add(kAdminLoyaltyCustomersRoute, [](QWidget *parent) {
        return new AdminLoyaltyCustomersPage(false, std::make_unique<AdminLoyaltyCustomersCubit>(),
                                             parent);
    });
}

void registerAdminLoyaltyFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAdminLoyaltyRoutes);
}

}  // namespace vorna
