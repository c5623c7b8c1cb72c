/*
 * Connects the routes of the price administration to their pages. Registration only hands
 * addNocAdminRoutes() to the registry; the pages themselves are built by the lambdas when a route
 * is opened, with the role and the price cubit looked up at that moment.
 */
#include "noc_admin_routes.h"

#include "features/noc_admin/api/noc_admin_routes.h"
#include "features/noc_admin/presentation/noc_coordinates_edit_routes.h"
#include "features/noc_admin/presentation/noc_location_coordinates_edit_page.h"
#include "features/noc_admin/presentation/noc_location_coordinates_page.h"
#include "features/noc_admin/presentation/noc_sync_info_page.h"
#include "features/noc_price/api/noc_price_cubit.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/user_type/user_type.h"
#include "core/utils/get_set_storage.h"

namespace vorna {

namespace {

// The stored active role decides: these pages are for administrators alone.
bool storedRoleIsAdmin()
{
    return userTypeFromString(GetSetStorage().getUserType()) == UserType::admin;
}

}  // namespace

void addNocAdminRoutes(RouteTable &routes)
{
    // The role is read inside the lambda, so each opening uses the role stored at that time.
    // Reading it once out here would keep the role of the moment of registration, even after the
    // user switches.
    routes.add(kNocSyncInfoRoute,
               [](QWidget *parent) { return new NocSyncInfoPage(storedRoleIsAdmin(), parent); });
    // The cubit is looked up from the parent the page is opened under, so the page works on the
    // prices provided there; the repository is a new one for each page.
    routes.add(kNocLocationCoordinatesRoute, [](QWidget *parent) {
        return new NocLocationCoordinatesPage(storedRoleIsAdmin(),
                                              ProviderScope::find<NocPriceCubit>(parent),
                                              NocPriceRepository(), parent);
    });
    routes.add(kNocLocationCoordinatesEditRoute,
               [](const NocCoordinatesEditArgs &args, QWidget *parent) {
                   return new NocLocationCoordinatesEditPage(args, parent);
               });
}

void registerNocAdminPages(FeatureRegistry &registry)
{
    registry.addRoutes(addNocAdminRoutes);
}

}  // namespace vorna
