/*
 * Maps the desk's three routes to the pages they open. Each builder makes a new page under the
 * given parent, which then owns it as Qt parents do. Registration hands over the function that
 * adds the routes; no page is built until a builder runs.
 */
#include "desk_routes.h"

#include "core/feature/feature_registry.h"

#include "features/desk/presentation/cubit/dealer_members_cubit.h"
#include "features/desk/presentation/views/business_orders_page.h"
#include "features/desk/presentation/views/deliveries/my_deliveries_page.h"
#include "features/desk/presentation/views/staff/staff_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addDeskRoutes(RouteTable &routes)
{
    routes.add(kBusinessOrdersRoute,
               [](const RouteState &, QWidget *parent) { return new BusinessOrdersPage(parent); });
    // A members holder of the page's own, not the process-wide one.
    routes.add(kStaffRoute, [](const RouteState &, QWidget *parent) {
        // The page takes the holder over, so its loads leave the list of other holders untouched.
        return new StaffPage(std::make_unique<DealerMembersCubit>(), parent);
    });
    // The delivery agent's tab.
    routes.add(kMyDeliveriesRoute,
               [](const RouteState &, QWidget *parent) { return new MyDeliveriesPage(parent); });
}

void registerDeskFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addDeskRoutes);
}

}  // namespace vorna
