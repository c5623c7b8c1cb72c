#include "noc_price_routes.h"

#include "features/noc_price/api/noc_price_cubit.h"
#include "features/noc_price/presentation/noc_price_by_location_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addNocPriceRoutes(RouteTable &routes)
{
    routes.add(kNocPriceByLocationRoute,
               [](QWidget *parent) { return new NocPriceByLocationPage(parent); });
}

void registerNocPriceFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addNocPriceRoutes);
    // The depot is the user's choice: it goes with the session, as the stored key does.
    registry.provideForSession<NocPriceCubit>();
}

}  // namespace vorna
